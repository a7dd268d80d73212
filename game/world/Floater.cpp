/*
 * Works out a buoyant force at each physics step and applies it to the object's rigid body, if it
 * has one.
 */
#include "game/world/Floater.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace game {

glm::vec3 Floater::Uplift(float actionHeight, float verticalVelocity, const glm::vec3& gravity) {
    // No float height is no floating, not a division by nothing.
    if (floatHeight <= 0) return glm::vec3(0.0f);
    // With waterLevel 0 and floatHeight 1, height -0.5 gives 1.5, height 0.5 gives 0.5, and height
    // 1 gives 0, hence no force.
    forceFactor = 1 - (actionHeight - waterLevel) / floatHeight;
    if (forceFactor <= 0 || !buoyUp) return glm::vec3(0.0f);
    return -gravity * (forceFactor - verticalVelocity * bounceDamp);
}

void Floater::fixedUpdate() {
    auto* body = object().getComponent<engine::RigidBody>();
    if (!body) return;
    // The offset turns with the body.
    const glm::vec3 action = transform().position() + transform().rotation() * buoyancyCentreOffset;
    const glm::vec3 force = Uplift(action.y, body->velocity().y, engine::PhysicsWorld::of(engine()).gravity());
    if (force != glm::vec3(0.0f)) body->addForceAtPosition(force, action);
}

} // namespace game
