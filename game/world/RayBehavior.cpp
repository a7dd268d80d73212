/*
 * Draws a light shaft as a two-point line. `start` finds the line and clip player on the same
 * object and lets the clip write `AlphaCurve`; `update` puts that alpha into both end colours each
 * frame. Points and widths are rewritten only while `changed` is set, which `Reset` does after
 * drawing a new offset.
 */
#include "game/world/RayBehavior.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/LineRenderer.h"

namespace game {

std::shared_ptr<const engine::AnimationClip> RayBehavior::AlphaClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimationClip>();
        c->name = kAlphaClip;
        c->length = 6.0f;
        c->loop = true;
        // The curve is 0 at both 0 and 6 seconds, so the loop restarts without a jump.
        c->fields.push_back({"AlphaCurve", engine::FloatCurve{{0.0f, 0.0f}, {1.5f, 0.3f}, {3.5f, 0.22f}, {6.0f, 0.0f}}});
        return c;
    }();
    return clip;
}

void RayBehavior::Reset() {
    engine::Random& random = engine().random();
    const auto draw = [&](float range) { return random.range(-range, range); };
    Offset = {draw(PositionRange.x), draw(PositionRange.y), draw(PositionRange.z)};
    changed = true;
}

// The settings are copied in after the ray is made, so the fade speed is read here, before
// the first frame, rather than on creation.
void RayBehavior::start() {
    Line = object().getComponent<engine::render::LineRenderer>();
    Anim = object().getComponent<engine::ClipPlayer>();
    if (engine::ClipPlayer* anim = Anim.get(); anim && anim->clip && anim->clip->name == kAlphaClip) {
        anim->speed = FadeSpeed;
        anim->fields.bind("AlphaCurve", *this, [this](float v) { AlphaCurve = v; });
        if (!anim->isPlaying()) anim->play();
    }
}

void RayBehavior::update() {
    engine::render::LineRenderer* line = Line.get();
    if (!line) return;
    if (changed) {
        // Later moves of the end objects don't reach the line until `changed` is set again.
        changed = false;
        const engine::Object* begin = BeginLocation.get();
        const engine::Object* end = EndLocation.get();
        if (begin && end) {
            // One offset serves both ends: an x of 2 with radii 1 and 3 shifts them by 2 and 6,
            // slanting the shaft.
            line->points = {begin->transform().position() + Offset * RadiusA, end->transform().position() + Offset * RadiusB};
        }
        line->startWidth = WidthA;
        line->endWidth = WidthB;
    }
    line->startColor = glm::vec4(glm::vec3(BeginColor), AlphaCurve);
    line->endColor = glm::vec4(glm::vec3(EndColor), AlphaCurve);
}

} // namespace game
