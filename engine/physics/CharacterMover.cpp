#include "engine/physics/CharacterMover.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <vector>

namespace engine {

namespace {
// Enough for a corner: a wall, the floor, and a second wall.
constexpr int kMaxSlides = 4;
constexpr float kTinyMove = 1e-6f;
} // namespace

CharacterMover::CharacterMover() : CapsuleCollider(0.5f, 2.0f) {}

CharacterMover::~CharacterMover() = default;

void CharacterMover::onEnable() {
    if (colliderEnabled_) CapsuleCollider::onEnable();
}

void CharacterMover::setColliderEnabled(bool enabled) {
    if (enabled == colliderEnabled_) return;
    colliderEnabled_ = enabled;
    if (!enabled) {
        Collider::onDisable();
    } else if (isActiveAndEnabled()) {
        CapsuleCollider::onEnable();
    }
}

std::uint8_t CharacterMover::classify(const glm::vec3& normal) const {
    const float groundY = std::cos(glm::radians(slopeLimit));
    if (normal.y >= groundY - 1e-4f) return CollidedBelow;
    if (normal.y <= -0.5f) return CollidedAbove;
    return CollidedSides;
}

std::uint8_t CharacterMover::move(const glm::vec3& delta) {
    const glm::vec3 start = transform().position();
    flags_ = CollidedNone;
    std::vector<MoverHit> hits;

    if (!colliderEnabled_ || !inWorld()) {
        transform().setPosition(start + delta);
    } else {
        const float scale = uniformScale(transform().lossyScale()).x;
        const float r = std::max(radius * scale, 1e-4f);
        const float h = std::max(height * scale, 2.0f * r);
        if (!sweepShape_ || r != sweepRadius_ || h != sweepHeight_) {
            sweepShape_ = std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
            sweepRadius_ = r;
            sweepHeight_ = h;
        }
        PhysicsWorld& world = PhysicsWorld::of(engine());
        const glm::vec3 offset = worldCenter() - start;
        const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
        const float length = glm::length(delta);
        const glm::vec3 direction = length > kTinyMove ? delta / length : glm::vec3(0.0f);

        glm::vec3 position = start + offset;
        glm::vec3 remaining = delta;
        // Inside something (put there, or something moved into it)? Step out first.
        if (const auto out = world.pushOut(*sweepShape_, position, upright, collisionMask, &bulletBody())) {
            position += *out + glm::normalize(*out) * skinWidth;
        }
        for (int i = 0; i < kMaxSlides && glm::length(remaining) > kTinyMove; ++i) {
            const auto hit = world.sweep(*sweepShape_, position, position + remaining, upright, collisionMask, &bulletBody());
            if (!hit) {
                position += remaining;
                break;
            }
            const float span = glm::length(remaining);
            const glm::vec3 along = remaining / span;
            // Up to the surface, then the skin's width back off it along its normal, so the
            // next sweep starts clear of it whichever way it goes.
            const float travel = hit->fraction * span;
            position += along * travel + hit->normal * skinWidth;
            const std::uint8_t side = classify(hit->normal);
            flags_ |= side;
            hits.push_back({hit->collider, hit->point, hit->normal, direction, length});
            glm::vec3 leftover = remaining - along * travel;
            // Ground takes the fall: what is left of a downward move does not slide on down a
            // walkable slope, while walking on follows the slope up or down.
            if (side == CollidedBelow) leftover.y = std::max(leftover.y, 0.0f);
            remaining = leftover - glm::dot(leftover, hit->normal) * hit->normal;
        }
        transform().setPosition(position - offset);
        readTransform();
    }

    const float dt = engine().clock().deltaTime();
    velocity_ = dt > 0.0f ? (transform().position() - start) / dt : glm::vec3(0.0f);
    // After the move, so a handler sees where the capsule ended up.
    if (onHit) {
        for (const MoverHit& hit : hits) {
            if (hit.collider) onHit(hit);
        }
    }
    return flags_;
}

} // namespace engine
