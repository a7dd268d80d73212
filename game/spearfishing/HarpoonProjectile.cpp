/*
 * Flies the spear from Init to one of two ends: the flight time runs out, or the sphere swept
 * ahead in fixedUpdate meets something on the enemy layer. isInit marks a flight in progress, so
 * nothing moves or reports before Init, and both ends clear it to report just once. Each end tells
 * the owner through Report, cuts the trail loose with ReleaseTrail and destroys the spear's
 * object.
 */
#include "game/spearfishing/HarpoonProjectile.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/spearfishing/Shooting.h"
#include "game/world/GameLayers.h"

#include <glm/gtc/quaternion.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include <vector>

namespace game {

engine::Object* HarpoonProjectile::Spawn(const std::string& path, const glm::vec3& at, const glm::quat& rotation,
                                         engine::Object* parent) {
    // An empty path means the effect is not wanted. Callers must test the result, since a template
    // that cannot be made also gives null.
    if (path.empty()) return nullptr;
    engine::Object* spawned = engine().templates().instantiate(path, parent);
    if (!spawned) return nullptr;
    spawned->transform().setPosition(at);
    spawned->transform().setRotation(rotation);
    return spawned;
}

void HarpoonProjectile::Init() {
    // A second call would add another trail and flash and restart the flight time.
    if (isInit) return;
    isInit = true;
    const glm::vec3 at = transform().position();
    const glm::quat rotation = transform().rotation();
    // The trail is a child of the spear and travels with it, while the flash has no parent and
    // stays at the muzzle.
    projectileParticleObject = Spawn(projectileParticle, at, rotation, &object());
    if (engine::Object* flash = Spawn(muzzleParticle, at, rotation, nullptr)) engine().world().destroyAfter(flash, kMuzzleLife);
    rigidBody = object().getComponent<engine::RigidBody>();
    sphereCollider = object().getComponent<engine::SphereCollider>();
    startFlyingTime = engine().clock().time();
}

void HarpoonProjectile::ReleaseTrail(double after) {
    engine::Object* trail = projectileParticleObject.get();
    if (!trail) return;
    // Unparented first, because the spear's object is destroyed by both callers and would take its
    // children along.
    trail->setParent(nullptr);
    // The trail's particles stop coming but those out already fade as they would.
    for (auto* particles : trail->getComponentsInChildren<engine::render::ParticleSystem>()) particles->emissionRate = 0;
    engine().world().destroyAfter(trail, after);
}

void HarpoonProjectile::fixedUpdate() {
    if (!isInit) return;
    // The time limit is tested before the sweep, so a step that comes after it ends as a miss even
    // with a fish right ahead.
    if (engine().clock().time() > startFlyingTime + maxFlyingTime) {
        ReleaseTrail(kTrailAfterlife);
        engine().world().destroy(&object());
        isInit = false;
        Report(false);
        return;
    }
    const engine::RigidBody* body = rigidBody.get();
    if (!body) return;
    const float dt = static_cast<float>(engine::Clock::kFixedStep);
    auto& physics = engine::PhysicsWorld::of(engine());
    glm::vec3 velocity = body->velocity();
    // A velocity near zero has no direction to normalize, so the spear keeps its last rotation.
    if (glm::dot(velocity, velocity) > 1e-8f) transform().setRotation(engine::Transform::lookRotation(glm::normalize(velocity)));
    const float speed = glm::length(velocity);
    if (body->useGravity()) velocity += physics.gravity() * dt;
    if (glm::dot(velocity, velocity) < 1e-8f) return;
    const float radius = sphereCollider ? sphereCollider->radius : colliderRadius;
    // The sweep covers this step's travel, so a fast spear cannot pass through a fish between two
    // steps: at speed 20 and a step of 0.02 s it reaches 0.4 ahead. Gravity bends the direction
    // for this step but is not counted in the length.
    const auto hit = physics.sphereCast(transform().position(), radius, glm::normalize(velocity), speed * dt,
                                        engine::PhysicsLayers::bit(GameLayers::kEnemy), engine::TriggerQuery::Ignore);
    if (hit) Hit(hit->point, hit->normal);
}

void HarpoonProjectile::Report(bool hit) {
    if (Shooting* shooter = owner.get()) shooter->FishHitted(*this, hit);
}

void HarpoonProjectile::Hit(const glm::vec3& point, const glm::vec3& normal) {
    // Cleared before the owner is told, so no later step can sweep and report a second hit.
    isInit = false;
    Report(true);
    const glm::vec3 at = point + normal * collideOffset;
    transform().setPosition(at);
    // Turns the effect's up axis onto the surface normal; a normal of about zero length falls back
    // to straight up, which is no rotation.
    const glm::quat facing = glm::rotation(glm::vec3(0, 1, 0), glm::length(normal) > 1e-5f ? glm::normalize(normal) : glm::vec3(0, 1, 0));
    if (engine::Object* impact = Spawn(impactParticle, at, facing, nullptr)) engine().world().destroyAfter(impact, kImpactLife);
    // Trails beyond the first keep fading where they are; the first one goes with the trail.
    if (engine::Object* trail = projectileParticleObject.get()) {
        // Collected first and detached afterwards, because setParent changes the child list being
        // walked. With three children named "Trail", the first stays and the other two are
        // detached with 2 s to live. ReleaseTrail then no longer reaches them, so their emission
        // is not stopped.
        std::vector<engine::Object*> extra;
        bool first = true;
        for (engine::Object* child : trail->children()) {
            if (child->name().find("Trail") == std::string::npos) continue;
            if (!first) extra.push_back(child);
            first = false;
        }
        for (engine::Object* child : extra) {
            child->setParent(nullptr);
            engine().world().destroyAfter(child, kDetachedTrailLife);
        }
    }
    ReleaseTrail(kTrailAfterlife);
    engine().world().destroy(&object());
}

} // namespace game
