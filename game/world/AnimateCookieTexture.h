#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine::render {
class CausticsLight;
}

namespace game {

enum class AnimMode { forwards = 0, backwards = 1, random = 2 };

// Moving caustics: shows the textures one after another as the cookie of the light on the
// same object, `fps` a second, and drifts the object by `moveDelta` a second.
class AnimateCookieTexture final : public engine::Component {
public:
    glm::vec3 moveDelta{0.0f};
    std::vector<engine::render::TexturePtr> textures;
    float fps = 15;
    AnimMode animMode = AnimMode::forwards;
    int frameNr = 0;
    engine::Handle<engine::render::CausticsLight> cLight;

    void start() override;
    // The light's object is switched off above water; back under it the frames run again.
    void onEnable() override;
    void update() override;
    // The frame after `frameNr` for the mode.
    int NextFrame();

private:
    void Begin();
    engine::Routine switchCookie();
};

} // namespace game
