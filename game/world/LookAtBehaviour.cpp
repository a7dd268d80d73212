/*
 * Turns an object towards its target each frame, through a static helper that other behaviours can
 * call with a point of their own.
 */
#include "game/world/LookAtBehaviour.h"

namespace game {

void LookAtBehaviour::Face(engine::Object& object, const glm::vec3& point) {
    const glm::vec3 direction = point - object.transform().position();
    const float length = glm::length(direction);
    // Negated so that a NaN length also returns here, before the division below.
    if (!(length > 1e-5f)) return;
    // A direction parallel to the up axis leaves the roll undefined.
    if (glm::length(glm::cross(direction / length, glm::vec3(0, 1, 0))) < 1e-4f) return;
    object.transform().lookAt(point);
}

void LookAtBehaviour::update() {
    if (const engine::Object* target = Target.get()) Face(object(), target->transform().position());
}

} // namespace game
