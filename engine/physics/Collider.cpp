/*
 * Keeps a Bullet body in step with the object that owns the collider. The shape and body are made
 * on first enable, then the collider joins the physics world, and applyMotionFlags sets the body
 * up as static, kinematic or dynamic. readTransform carries the pose from object to body and
 * writeTransform carries it back; each records what it last handled, so later checks can tell
 * whether anything changed since. A new shape or trigger setting is applied by taking the collider
 * out of the world and adding it again.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

using namespace physics_detail;

Collider::Collider() = default;

Collider::~Collider() {
    // Only engine teardown gets here still in the world (destruction disables first): leave
    // quietly, so the world never holds a freed body and no hook runs on a dying object.
    if (world_) world_->remove(*this, PhysicsWorld::Report::Quietly);
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (body_) refreshInWorld();
}

void Collider::rebuild() {
    PhysicsWorld* world = world_;
    // The body holds a raw pointer to the shape, so it leaves the world before the assignment
    // below frees the old one.
    if (world) world->remove(*this);
    shape_ = makeShape();
    // Forgets the scale given to the old shape, so the next readTransform applies any nonzero
    // scale to the new one.
    appliedScale_ = glm::vec3(0.0f);
    if (!body_) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape_.get());
        body_ = std::make_unique<btRigidBody>(info);
        body_->setUserPointer(this);
    } else {
        body_->setCollisionShape(shape_.get());
    }
    if (world) world->add(*this);
}

ColliderMotion Collider::motion() const {
    const RigidBody* body = attachedBody();
    if (!body) return ColliderMotion::Static;
    return body->isKinematic() ? ColliderMotion::Kinematic : ColliderMotion::Dynamic;
}

RigidBody* Collider::attachedBody() const {
    RigidBody* body = object().getComponent<RigidBody>();
    // A disabled RigidBody counts as none, which makes the collider static.
    return body && body->isActiveAndEnabled() ? body : nullptr;
}

glm::vec3 Collider::scaledOffset() const {
    return transform().lossyScale() * (center + shapeOrigin());
}

glm::vec3 Collider::worldCenter() const { return transform().position() + transform().rotation() * scaledOffset(); }

void Collider::onEnable() {
    if (!shape_) rebuild();
    PhysicsWorld::of(engine()).add(*this);
}

void Collider::onDisable() {
    if (world_) world_->remove(*this);
}

bool Collider::readTransform() {
    const glm::vec3 scale = shapeScale(transform().lossyScale());
    bool moved = false;
    if (scale != appliedScale_) {
        shape_->setLocalScaling(toBt(scale));
        appliedScale_ = scale;
        moved = true;
    }
    const btTransform pose = toBt(worldCenter(), transform().rotation());
    moved = moved || !(body_->getWorldTransform() == pose);
    body_->setWorldTransform(pose);
    // Set along with the world transform so that interpolation does not start from the old pose.
    body_->setInterpolationWorldTransform(pose);
    readChanges_ = transform().changes();
    readOffset_ = center + shapeOrigin();
    return moved;
}

bool Collider::readTransformIfChanged() {
    // center is a plain field that can change without touching the transform, so the offset is
    // compared on its own.
    if (transform().changes() == readChanges_ && center + shapeOrigin() == readOffset_ &&
        shapeScale(transform().lossyScale()) == appliedScale_) {
        return false;
    }
    return readTransform();
}

void Collider::writeTransform() {
    const btTransform& pose = body_->getWorldTransform();
    const glm::quat rotation = toGlm(pose.getRotation());
    transform().setRotation(rotation);
    // Undoes worldCenter: with no rotation, scale 2 and an offset of 1 up, a body at height 3 puts
    // the object at height 1.
    transform().setPosition(toGlm(pose.getOrigin()) - rotation * scaledOffset());
    writtenPosition_ = transform().position();
    writtenRotation_ = transform().rotation();
}

bool Collider::transformMovedSinceWrite() const {
    const float moved = glm::length(transform().position() - writtenPosition_);
    // q and -q are the same rotation, hence the absolute value. A turn of 1 degree gives 1 -
    // cos(0.5°), about 3.8e-5, which is over the limit.
    const float turned = 1.0f - std::abs(glm::dot(transform().rotation(), writtenRotation_));
    return moved > 1e-5f || turned > 1e-6f;
}

void Collider::refreshInWorld() {
    if (!world_) return;
    PhysicsWorld* world = world_;
    world->remove(*this);
    world->add(*this);
}

void Collider::applyMotionFlags() {
    // Clears what an earlier motion or trigger setting left, so the bits set below are the only
    // ones of these three.
    int flags = body_->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    RigidBody* body = attachedBody();
    const ColliderMotion how = motion();
    motionInWorld_ = how;
    bodyInWorld_ = how == ColliderMotion::Dynamic ? body : nullptr;
    if (how == ColliderMotion::Dynamic) {
        btVector3 inertia(0, 0, 0);
        shape_->calculateLocalInertia(body->mass(), inertia);
        body_->setMassProps(body->mass(), inertia);
        // Takes the present pose as the starting point, so transformMovedSinceWrite has a valid
        // comparison before the first writeTransform.
        writtenPosition_ = transform().position();
        writtenRotation_ = transform().rotation();
    } else {
        // Bullet treats zero mass as immovable; the velocities are cleared so that a body that was
        // dynamic keeps no old motion.
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        flags |= how == ColliderMotion::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                  : btCollisionObject::CF_STATIC_OBJECT;
    }
    body_->setCollisionFlags(flags);
    body_->updateInertiaTensor();
}

} // namespace engine
