/*
 * At start this hooks the object's character mover, so that each hit made while canPush is set
 * becomes a sideways impulse on the struck body, provided the body is not kinematic and its layer
 * is in pushLayers.
 */
#include "game/player/BasicRigidBodyPush.h"

#include "engine/core/Object.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"

namespace game {

namespace {
constexpr float kSteepestPush = -0.3f; // pushing down harder than this would press bodies into the floor
}

void BasicRigidBodyPush::start() {
    if (auto* mover = object().getComponent<engine::CharacterMover>()) {
        mover->onHit = [this](const engine::MoverHit& hit) {
            if (canPush) PushRigidBodies(hit);
        };
    }
}

void BasicRigidBodyPush::PushRigidBodies(const engine::MoverHit& hit) const {
    engine::RigidBody* body = hit.collider ? hit.collider->attachedBody() : nullptr;
    if (!body || body->isKinematic()) return;
    // The layer number picks one bit of the mask: layer 3 tests the bit worth 8.
    if ((pushLayers & (engine::LayerMask{1} << hit.collider->object().layer())) == 0) return;
    if (hit.moveDirection.y < kSteepestPush) return;
    body->addForce(glm::vec3(hit.moveDirection.x, 0.0f, hit.moveDirection.z) * strength, engine::ForceMode::Impulse);
}

} // namespace game
