#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class RigidBody;
class SphereCollider;
} // namespace engine

namespace game {

class Shooting;

// The flying spear: a rigid body pushed off the muzzle that sweeps a sphere ahead of itself
// each physics step against the fish layer. It reports the first fish it meets, or the end
// of its flight time to the speargun that fired it, and leaves its effects to fade out
// behind it.
class HarpoonProjectile final : public engine::Component {
public:
    // The speargun that fired it: the only one told how the flight ended (true: a fish was
    // met; false: the flight time ran out). A speargun gone meanwhile is told nothing.
    engine::Handle<Shooting> owner;

    // Templates of the effects: the impact burst, the trail carried in flight, the muzzle flash.
    std::string impactParticle, projectileParticle, muzzleParticle;
    float colliderRadius = 1;
    float collideOffset = 0.15f;
    float maxFlyingTime = 1.5f;
    double startFlyingTime = 0;
    engine::Handle<engine::RigidBody> rigidBody;
    engine::Handle<engine::SphereCollider> sphereCollider;
    // The trail made at start, scaled by the speargun.
    engine::Handle<engine::Object> projectileParticleObject;
    bool isInit = false;

    static constexpr double kMuzzleLife = 1.5;
    static constexpr double kTrailAfterlife = 3.0;
    static constexpr double kDetachedTrailLife = 2.0;
    static constexpr double kImpactLife = 3.5;

    // Takes up the body and makes the effects; once.
    void Init();
    void fixedUpdate() override;

private:
    void Report(bool hit);
    void Hit(const glm::vec3& point, const glm::vec3& normal);
    // The trail lingers a while after the spear is gone.
    void ReleaseTrail(double after);
    engine::Object* Spawn(const std::string& path, const glm::vec3& at, const glm::quat& rotation, engine::Object* parent);
};

} // namespace game
