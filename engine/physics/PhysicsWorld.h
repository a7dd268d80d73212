#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class btCollisionObject;
class btConvexShape;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;

// The collision world of one engine, made on first use. It steps in the engine's FixedStep
// phase (50 Hz, at most 5 catch-up steps a frame): static and kinematic colliders read their
// object's transform, bodies are simulated and written back, then trigger and collision
// contacts are reported to the objects' components.
class PhysicsWorld final : public EngineModule {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    static PhysicsWorld& of(Engine& engine) { return engine.module<PhysicsWorld>(); }

    PhysicsLayers& layers() { return layers_; }
    const PhysicsLayers& layers() const { return layers_; }

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(const glm::vec3& gravity);

    // One fixed step of `dt` seconds; the engine calls it, tests may too.
    void step(float dt);
    // Static and kinematic colliders take up their objects' current poses. Steps do this, and
    // so does the first query of each frame; call it to see a move made since.
    void syncTransforms();

    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kUnlimited,
                                      LayerMask mask = PhysicsLayers::kDefaultRaycastMask,
                                      TriggerQuery triggers = TriggerQuery::Collide);
    // Every collider the ray meets, nearest first.
    std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = kUnlimited, LayerMask mask = PhysicsLayers::kDefaultRaycastMask,
                                       TriggerQuery triggers = TriggerQuery::Collide);
    std::optional<RaycastHit> sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                         float maxDistance = kUnlimited, LayerMask mask = PhysicsLayers::kDefaultRaycastMask,
                                         TriggerQuery triggers = TriggerQuery::Collide);
    std::vector<RaycastHit> sphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                          float maxDistance = kUnlimited,
                                          LayerMask mask = PhysicsLayers::kDefaultRaycastMask,
                                          TriggerQuery triggers = TriggerQuery::Collide);
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, LayerMask mask = PhysicsLayers::kAll,
                                         TriggerQuery triggers = TriggerQuery::Collide);
    std::vector<Collider*> overlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                                      LayerMask mask = PhysicsLayers::kAll, TriggerQuery triggers = TriggerQuery::Collide);

    // A sweep of `shape` from `from` to `to` (same rotation), for movers: the nearest hit
    // on a solid collider in `mask` that the motion runs into, skipping `ignore`.
    struct SweepHit {
        float fraction = 1.0f;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};
        Collider* collider = nullptr;
    };
    std::optional<SweepHit> sweep(const btConvexShape& shape, const glm::vec3& from, const glm::vec3& to,
                                  const glm::quat& rotation, LayerMask mask, const btCollisionObject* ignore);

    // The deepest overlap of `shape` at `position` with a solid collider in `mask`, as the
    // move that pushes the shape out of it; none when the shape overlaps nothing.
    std::optional<glm::vec3> pushOut(const btConvexShape& shape, const glm::vec3& position, const glm::quat& rotation,
                                     LayerMask mask, const btCollisionObject* ignore);

    std::size_t colliderCount() const { return colliders_.size(); }

private:
    friend class Collider;

    enum class Report { Exits, Quietly };
    void add(Collider& collider);
    void remove(Collider& collider, Report report = Report::Exits);
    void syncOncePerFrame();
    void writeBackBodies();
    void reportContacts();
    std::vector<RaycastHit> castShape(const btConvexShape& shape, const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance, LayerMask mask, TriggerQuery triggers, bool nearestOnly = false);
    std::vector<Collider*> overlap(btCollisionObject& probe, LayerMask mask, TriggerQuery triggers);

    struct Bullet;
    Engine& engine_;
    std::unique_ptr<Bullet> bullet_;
    PhysicsLayers layers_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::vector<Collider*> colliders_;
    ContactTracker contacts_;
    std::uint64_t syncedFrame_ = ~std::uint64_t{0};
    std::uint64_t joins_ = 0;
    Subscription stepping_;
};

} // namespace engine
