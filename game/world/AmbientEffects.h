#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {
class World;
}

namespace game {

class AnimateCookieTexture;
class BoatBobbing;
class LakeScenery;
class LightBeamsControlScript;

// The group of the lake's ambient effects, one switch for all: the boat on the waves, the
// floating buoy and driftwood, the light shafts (kept round the camera under water) and the
// moving caustics.
class AmbientEffects final : public engine::Component {
public:
    engine::Handle<BoatBobbing> boatBobbing;
    engine::Handle<engine::Object> beams;
    engine::Handle<LightBeamsControlScript> beamsScript;
    engine::Handle<AnimateCookieTexture> caustics;
    engine::Handle<engine::Object> camera;
    // The shafts jump back round the camera once it is this far from them.
    float beamsFollowDistance = 60.0f;

    void SetActive(bool active);
    bool IsActive() const;
    void lateUpdate() override;

    static AmbientEffects* Find();
};

// Builds the effects group into the lake.
void BuildAmbientEffects(engine::World& world, engine::Object* root, LakeScenery& lake);

} // namespace game
