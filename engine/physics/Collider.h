#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsLayers.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>

class btCollisionShape;
class btRigidBody;

namespace engine {

class PhysicsWorld;
class RigidBody;

// How a collider moves: static and kinematic ones follow their object's transform each step,
// dynamic ones (with an enabled, non-kinematic RigidBody) are moved by the simulation.
enum class ColliderMotion { Static, Kinematic, Dynamic };

// A collision shape on an object. It joins its engine's physics world while it is active and
// enabled and leaves it when disabled, deactivated or destroyed. Shape parameters changed at
// run time take effect after rebuild().
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // Offset of the shape from the object's origin, in the object's local space.
    glm::vec3 center{0.0f};
    // Layers this collider never touches: with a collider on one of them it has no contact and
    // hears no trigger or collision message, whatever the other's own rules. Casts and overlap
    // queries find it all the same. A change holds from the next step.
    LayerMask excludeLayers = 0;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);

    // Recreates the shape from the current parameters.
    void rebuild();

    bool inWorld() const { return world_ != nullptr; }
    // Rises each time a collider joins a world: the order contacts are reported in.
    std::uint64_t joinSerial() const { return joinSerial_; }
    virtual ColliderMotion motion() const;
    // How the world treats it now (as of joining the world).
    ColliderMotion simulatedMotion() const { return motionInWorld_; }
    RigidBody* attachedBody() const;
    // The shape's pose in the world: the object's pose moved by the scaled centre.
    glm::vec3 worldCenter() const;

    btRigidBody& bulletBody() { return *body_; }
    const btCollisionShape& bulletShape() const { return *shape_; }

    void onEnable() override;
    void onDisable() override;

protected:
    // Object pose -> body pose, using the scaled centre; true when the pose or scale changed.
    bool readTransform();
    // The same, skipped when nothing it reads has changed since it last ran (the body's pose
    // is then still the one it set): for colliders only the game moves.
    bool readTransformIfChanged();
    virtual std::unique_ptr<btCollisionShape> makeShape() = 0;
    // The scaling given to the shape for the object's world scale; sphere-like shapes
    // take the largest axis.
    virtual glm::vec3 shapeScale(const glm::vec3& lossyScale) const { return lossyScale; }
    // Extra offset of the Bullet shape's origin from `center` (a heightfield's middle).
    virtual glm::vec3 shapeOrigin() const { return glm::vec3(0.0f); }

private:
    friend class PhysicsWorld;
    friend class RigidBody;

    // Body pose -> object pose, for dynamic bodies.
    void writeTransform();
    bool transformMovedSinceWrite() const;
    // Takes the body out of the world and back in, after its motion or flags changed.
    void refreshInWorld();
    void applyMotionFlags();
    glm::vec3 scaledOffset() const;

    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btRigidBody> body_;
    PhysicsWorld* world_ = nullptr; // set while in the world
    ColliderMotion motionInWorld_ = ColliderMotion::Static;
    RigidBody* bodyInWorld_ = nullptr; // the dynamic body driving this collider
    std::uint64_t joinSerial_ = 0;
    bool isTrigger_ = false;
    glm::vec3 appliedScale_{0.0f};
    // What the last readTransform read: the transform's change count and the shape's offset.
    std::uint64_t readChanges_ = ~std::uint64_t{0};
    glm::vec3 readOffset_{0.0f};
    glm::vec3 writtenPosition_{0.0f};
    glm::quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace engine
