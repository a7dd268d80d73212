#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine {
class ClipPlayer;
struct AnimationClip;
namespace render {
class LineRenderer;
}
} // namespace engine

namespace game {

// One shaft of light from the surface into the deep: a line between two points, shifted by a
// random offset, whose alpha the clip "RayAlphaCurve" fades in and out.
class RayBehavior final : public engine::Component {
public:
    static constexpr const char* kAlphaClip = "RayAlphaCurve";

    engine::Handle<engine::Object> BeginLocation;
    engine::Handle<engine::Object> EndLocation;
    glm::vec4 BeginColor{1.0f};
    glm::vec4 EndColor{1.0f};
    glm::vec3 PositionRange{0.0f};
    float WidthA = 1, WidthB = 1, RadiusA = 1, RadiusB = 1;
    engine::Handle<engine::render::LineRenderer> Line;
    engine::Handle<engine::ClipPlayer> Anim;
    bool changed = true;
    glm::vec3 Offset{0.0f};
    float AlphaCurve = 0;
    float FadeSpeed = 1;

    void Reset();
    void start() override;
    void update() override;

    // The shafts' fade: in, hold, out, over a few seconds, looping; faint at their brightest.
    static std::shared_ptr<const engine::AnimationClip> AlphaClip();
};

} // namespace game
