#pragma once

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsLayers.h"

#include <cstdint>
#include <functional>
#include <memory>

class btCapsuleShape;

namespace engine {

// Which sides of the capsule touched something during the last move.
enum CollisionFlags : std::uint8_t {
    CollidedNone = 0,
    CollidedSides = 1 << 0,
    CollidedAbove = 1 << 1,
    CollidedBelow = 1 << 2,
};

struct MoverHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 moveDirection{0.0f}; // of the whole move, unit length
    float moveLength = 0.0f;
};

// A capsule moved by the game, not by the simulation: move() sweeps it through the world and
// slides it along what it runs into. Its capsule is a kinematic collider that triggers and
// casts see; switched off, the capsule leaves the world and moves pass through everything.
class CharacterMover : public CapsuleCollider {
public:
    CharacterMover();
    ~CharacterMover() override;

    // A gap kept between the capsule and the surfaces it meets, so the next sweep starts
    // clear of them.
    float skinWidth = 0.02f;
    // Surfaces up to this slope (degrees) count as ground.
    float slopeLimit = 45.0f;
    LayerMask collisionMask = PhysicsLayers::kAll;
    // Called for every surface a move runs into.
    std::function<void(const MoverHit&)> onHit;

    std::uint8_t move(const glm::vec3& delta);

    std::uint8_t collisionFlags() const { return flags_; }
    bool isGrounded() const { return (flags_ & CollidedBelow) != 0; }
    // The displacement of the last move divided by the frame time.
    glm::vec3 velocity() const { return velocity_; }

    bool colliderEnabled() const { return colliderEnabled_; }
    void setColliderEnabled(bool enabled);

    ColliderMotion motion() const override { return ColliderMotion::Kinematic; }
    void onEnable() override;

private:
    std::uint8_t classify(const glm::vec3& normal) const;

    std::unique_ptr<btCapsuleShape> sweepShape_;
    float sweepRadius_ = 0.0f;
    float sweepHeight_ = 0.0f;
    std::uint8_t flags_ = CollidedNone;
    glm::vec3 velocity_{0.0f};
    bool colliderEnabled_ = true;
};

} // namespace engine
