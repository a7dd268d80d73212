/*
 * Builds the visible side of a speargun's shot: a line object with both ends at one point, and the
 * strike on a fish, which starts tilt, sink and colour tweens at once. StrikeFish returns a Strike
 * that remembers the renderer and its first material, and the caller must keep it if the fish is
 * to get its own look back through Restore.
 */
#include "game/spearfishing/HarpoonLook.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::Object* HarpoonLook::CreateLine(engine::World& world, const glm::vec3& at) {
    engine::Object* lineObject = world.create("Harpoon Line");
    lineObject->transform().setPosition(at);
    auto* line = lineObject->addComponent<engine::render::LineRenderer>();
    line->material = engine::render::makeMaterial("Specular");
    line->startColor = line->endColor = kLineColor;
    line->startWidth = line->endWidth = kLineWidth;
    // The line has no length until someone moves one of these two points.
    line->points = {at, at};
    return lineObject;
}

void HarpoonLook::Strike::Restore() const {
    if (auto* shown = renderer.get()) shown->material = original;
}

HarpoonLook::Strike HarpoonLook::StrikeFish(engine::Object& struck, float motionSeconds) {
    Strike strike;
    strike.renderer = struck.getComponentInChildren<engine::render::MeshRenderer>();
    engine::tween::rotate(struck, {kTiltDegrees, 0, 0}, motionSeconds)->setRelative();
    engine::tween::move(struck, {0, -kSink, 0}, motionSeconds)->setRelative();
    auto* shown = strike.renderer.get();
    // Tilt and sink are already running here, so a fish without a renderer still moves; its Strike
    // stays empty and Restore then does nothing.
    if (!shown) return strike;
    strike.original = shown->material;
    auto flash = engine::render::makeMaterial(strike.original ? strike.original->shader() : "Standard");
    // Starting from the fish's own shader and colour avoids a jump on the first frame. The two
    // steps take 1 s each, so the flash lasts 2 s whatever motionSeconds is.
    flash->setColor("_Color", strike.original ? strike.original->color("_Color") : kFlashWhite);
    shown->material = flash;
    // Both lambdas hold the flash material itself, so a tween still running after Restore colours
    // only that material and not the original.
    auto getter = [flash] { return flash->color("_Color"); };
    auto setter = [flash](const glm::vec4& c) { flash->setColor("_Color", c); };
    engine::tween::sequence()
        ->append(engine::tween::color(*shown, getter, setter, kFlashWhite, kFlashStepSeconds))
        ->append(engine::tween::color(*shown, getter, setter, kFlashBlue, kFlashStepSeconds))
        ->setTarget(*shown);
    return strike;
}

} // namespace game
