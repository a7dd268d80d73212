/*
 * Works out the pose afresh from the recorded rest positions on every call, so offsets never add
 * up from frame to frame.
 */
#include "game/spearfishing/SpeargunPose.h"

#include "engine/core/Transform.h"

namespace game {

SpeargunPose::Part SpeargunPose::Rest(engine::Object& part) {
    return {&part, part.transform().localPosition(), part.transform().localRotation()};
}

void SpeargunPose::Apply() {
    // Pitch is negated because a positive turn about X would dip the muzzle, which points along
    // +Z.
    const glm::quat turn = glm::quat(glm::radians(glm::vec3(-pitch, 0.0f, roll)));
    const glm::vec3 shift{sway, -drop, -kick};
    for (const Part& part : parts_) {
        if (engine::Object* object = part.object.get()) {
            object->transform().setLocalPosition(turn * part.position + shift);
            object->transform().setLocalRotation(turn * part.rotation);
        }
    }
    // Bands hang under the gun's body, which the parts above already moved.
    for (const Part& band : bands_) {
        if (engine::Object* object = band.object.get()) {
            // With pull at 0.5 and pullLength at 0.3, a band sits 0.15 behind its rest.
            object->transform().setLocalPosition(band.position - glm::vec3(0, 0, pull * pullLength));
        }
    }
}

} // namespace game
