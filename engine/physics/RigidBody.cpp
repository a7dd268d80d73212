/*
 * Passes a component's mass, gravity, velocity and forces on to the Bullet body held by the
 * collider on the same object. Each access to that body goes through simulated(), so without an
 * in-world dynamic collider the getters return zero, and velocities and forces are dropped, not
 * queued. Mass and the gravity switch also live in fields, and refresh() copies them to the body.
 * Kinematic and enable changes go through the collider's refreshInWorld() instead.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Object.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

using namespace physics_detail;

namespace {
// The body to push on, when this is the simulated body of an in-world collider.
btRigidBody* simulated(const RigidBody& body) {
    Collider* c = body.collider();
    if (!c || !c->inWorld() || c->simulatedMotion() != ColliderMotion::Dynamic) return nullptr;
    return &c->bulletBody();
}
} // namespace

Collider* RigidBody::collider() const { return object().getComponent<Collider>(); }

void RigidBody::setMass(float mass) {
    // Bullet treats a mass of 0 as a static body, so 0 or -5 is stored as 1e-6.
    mass_ = mass > 1e-6f ? mass : 1e-6f;
    refresh();
}

void RigidBody::setUseGravity(bool use) {
    useGravity_ = use;
    refresh();
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (Collider* c = collider()) c->refreshInWorld();
}

glm::vec3 RigidBody::velocity() const {
    const btRigidBody* body = simulated(*this);
    return body ? toGlm(body->getLinearVelocity()) : glm::vec3(0.0f);
}

void RigidBody::setVelocity(const glm::vec3& velocity) {
    if (btRigidBody* body = simulated(*this)) body->setLinearVelocity(toBt(velocity));
}

glm::vec3 RigidBody::angularVelocity() const {
    const btRigidBody* body = simulated(*this);
    return body ? toGlm(body->getAngularVelocity()) : glm::vec3(0.0f);
}

void RigidBody::setAngularVelocity(const glm::vec3& radiansPerSecond) {
    if (btRigidBody* body = simulated(*this)) body->setAngularVelocity(toBt(radiansPerSecond));
}

void RigidBody::addForce(const glm::vec3& force, ForceMode mode) {
    btRigidBody* body = simulated(*this);
    if (!body) return;
    switch (mode) {
    case ForceMode::Force: body->applyCentralForce(toBt(force)); break;
    // Bullet divides by the mass, so multiplying first cancels it: 3 on a body of mass 2 goes in
    // as 6 and still accelerates it by 3.
    case ForceMode::Acceleration: body->applyCentralForce(toBt(force * mass_)); break;
    case ForceMode::Impulse: body->applyCentralImpulse(toBt(force)); break;
    case ForceMode::VelocityChange: body->applyCentralImpulse(toBt(force * mass_)); break;
    }
}

void RigidBody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    btRigidBody* body = simulated(*this);
    if (!body) return;
    // Bullet wants the point as a world-axis offset from the centre of mass; a zero arm gives no
    // spin.
    const btVector3 arm = toBt(worldPoint) - body->getCenterOfMassPosition();
    const bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const btVector3 f = toBt(massless ? force * mass_ : force);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        body->applyForce(f, arm);
    } else {
        body->applyImpulse(f, arm);
    }
}

void RigidBody::addTorque(const glm::vec3& torque, ForceMode mode) {
    btRigidBody* body = simulated(*this);
    if (!body) return;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        body->applyTorque(toBt(torque));
    } else {
        body->applyTorqueImpulse(toBt(torque));
    }
}

void RigidBody::onEnable() {
    if (Collider* c = collider()) c->refreshInWorld();
}

void RigidBody::onDisable() {
    if (Collider* c = collider()) c->refreshInWorld();
}

void RigidBody::applyDrag(float dt) {
    btRigidBody* body = simulated(*this);
    if (!body) return;
    // Dividing, rather than subtracting, means a positive drag can't reverse the motion however
    // large it is. Drag 0.5 with dt 0.02 keeps 1 / 1.01, about 99% of the velocity.
    body->setLinearVelocity(body->getLinearVelocity() * (1.0f / (1.0f + drag * dt)));
    body->setAngularVelocity(body->getAngularVelocity() * (1.0f / (1.0f + angularDrag * dt)));
}

void RigidBody::refresh() {
    btRigidBody* body = simulated(*this);
    if (!body) return;
    btVector3 inertia(0, 0, 0);
    body->getCollisionShape()->calculateLocalInertia(mass_, inertia);
    // Mass goes in before gravity, because setGravity() turns the acceleration into a force with
    // the body's current mass.
    body->setMassProps(mass_, inertia);
    body->updateInertiaTensor();
    if (useGravity_) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(toBt(PhysicsWorld::of(engine()).gravity()));
    } else {
        // The flag stops the Bullet world from giving the body its own gravity; the zero below
        // clears what was set before.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
}

} // namespace engine
