/*
 * Runs a fish as a small state machine that wanders between random points and, for predators,
 * hunts the diver. The spawner's data comes in through onStart, which must run before update does
 * anything. Each frame update measures the distance to the diver, changes the alert state and then
 * acts on _fishState. Movement goes through a marker object, target: the searching and hunting
 * code only moves the marker, and Move steers toward it. Reaching the marker starts a new search,
 * or an attack if an alerted predator got there.
 */
#include "game/world/FishNPC.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/world/FishSpawner.h"
#include "game/world/HealthBar.h"
#include "game/flow/GameManager.h"
#include "game/services/PlatformSDKs.h"
#include "game/world/GameLayers.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

namespace game {

namespace {

// A ray from 500 down over 1000 units finds the lake floor anywhere between heights 500 and -500.
constexpr float kProbeTop = 500.0f;
constexpr float kProbeLength = 1000.0f;
constexpr int kPositionAttempts = 49;
constexpr float kObstacleRay = 5.0f;

int StoredLake() {
    const PlatformSDKs* platform = PlatformSDKs::Instance();
    return platform && platform->PlayerInfo ? platform->PlayerInfo->Lake() : 0;
}

// The clamp keeps a long frame from turning the fish past its goal.
glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) { return glm::slerp(from, to, glm::clamp(t, 0.0f, 1.0f)); }

} // namespace

const char* FishStateName(FishNPC::FishStates state) {
    switch (state) {
    case FishNPC::FishStates::findTarget: return "findTarget";
    case FishNPC::FishStates::rotateToTarget: return "rotateToTarget";
    case FishNPC::FishStates::moveToTarget: return "moveToTarget";
    case FishNPC::FishStates::attackTarget: return "attackTarget";
    case FishNPC::FishStates::death: return "death";
    case FishNPC::FishStates::none: return "none";
    }
    return "none";
}

// Call it once for each fish: it scales damage in place and creates a marker, so a second call
// would do both again.
void FishNPC::onStart(float _waterLevel, FishSpawner* _fishSpawner) {
    fishSpawner = _fishSpawner;
    waterLevel = _waterLevel;
    const float kindAlert = kind ? kind->nearAlertDist : nearAlertDist;
    const float kindSpeed = kind ? kind->fishSpeed : 1.0f;
    nearAlertDist = kindAlert;
    // The three ranges are nested. A near distance of 20 gives 80 for noticing and 180 for calming
    // down.
    alertDist = nearAlertDist + 60;
    safeDist = alertDist + 100;
    fishSpeed = walkspeed = walkspeed0 * kindSpeed;
    runspeed = walkspeed * 2.5f;

    engine::World& world = engine().world();
    GameLayers::Name(engine::PhysicsWorld::of(engine()).layers());
    const GameManager* manager = GameManager::Instance();
    diver = manager && manager->player ? manager->player.get() : world.findWithTag("Player");
    controller = object().getComponent<engine::CharacterMover>();

    // Aiming recognises fish by this tag on the object that carries the body's mesh.
    auto* renderer = object().getComponentInChildren<engine::render::MeshRenderer>(true);
    engine::Object& body = renderer ? renderer->object() : object();
    // A collider already on the body is kept. Otherwise the hull takes the mesh's vertices, or
    // four stand-by points forming a simple wedge when there is no mesh to read.
    if (!body.getComponent<engine::ConvexHullCollider>()) {
        std::vector<glm::vec3> points;
        if (renderer && renderer->mesh) {
            for (const auto& v : renderer->mesh->vertices) points.push_back(v.position);
        }
        if (points.empty()) points = {{-0.5f, -0.5f, -1}, {0.5f, -0.5f, -1}, {0, 0.5f, -1}, {0, 0, 1}};
        body.addComponent<engine::ConvexHullCollider>(std::move(points));
    }
    body.setTag("Enemy");
    body.setLayer(GameLayers::kEnemy);

    engine::Object* targets = world.find("FishTargets");
    if (!targets) {
        // Beside the fish, so the markers last as long as the fish do whichever scene is active.
        engine::World::BuildScope scope(world, object().scene());
        targets = world.create("FishTargets");
    }
    target = world.create("Fish target " + object().name(), targets);

    probeInterval_ = engine().random().range(20, 30);
    SetState(FishStates::findTarget);
    // The first lake, stored as 0, already adds 30 percent: a damage of 10 becomes 13 there and 19
    // when the stored lake is 2.
    damage = damage + damage * 0.3f * static_cast<float>(StoredLake() + 1);
    isInit = true;
}

void FishNPC::SetPassport(std::shared_ptr<EquipmentPassport1> passport) {
    passport1 = std::move(passport);
    _healthBar = object().getComponentInChildren<HealthBar>(true);
    if (_healthBar && passport1) _healthBar->Init(passport1);
}

void FishNPC::SetFishSpeed(float speed) {
    fishSpeed = walkspeed = speed;
    runspeed = speed * 2.5f;
}

void FishNPC::SetState(FishStates state) {
    _fishState = state;
    switch (state) {
    case FishStates::death: {
        if (passport1) passport1->eqSer.isDead = true;
        // The spawner is called while this fish still exists; the fish and its marker go a second
        // later. The state then becomes none, for which update has no branch.
        if (fishSpawner) fishSpawner->SpawnFish(this);
        engine::World& world = engine().world();
        if (target) world.destroyAfter(target.get(), 1.0);
        world.destroyAfter(&object(), 1.0);
        _fishState = FishStates::none;
        break;
    }
    case FishStates::attackTarget: ++eatCount; break;
    case FishStates::findTarget: {
        // A successful search ends in moveToTarget at once, so findTarget lasts beyond this call
        // only when no point was found.
        const glm::vec3 p = GetPosition(transform().position(), 50, 200, false);
        if (FishNPC::IsNothing(p)) {
            // Nothing found: look again a little later instead of idling for good.
            nextSearchTime_ = engine().clock().time() + kRetrySearchSeconds;
            break;
        }
        if (target) target->transform().setPosition(p);
        _fishState = FishStates::moveToTarget;
        break;
    }
    default: break;
    }
}

glm::vec3 FishNPC::GetHeight(const glm::vec3& pos, bool randomHeight) const {
    auto& physics = engine::PhysicsWorld::of(engine());
    const auto hit = physics.raycast({pos.x, kProbeTop, pos.z}, {0, -1, 0}, kProbeLength,
                                     engine::PhysicsLayers::bit(GameLayers::kPlane), engine::TriggerQuery::Ignore);
    if (!hit) return glm::vec3(0.0f);
    const float h = hit->point.y;
    // The point needs more than 12 units of water above the floor. With the surface at 0, a floor
    // at -12 is refused, while one at -30 allows heights from -28 to -10. The zero vector stands
    // for a refusal.
    if (!(waterLevel - 10 > h + 2)) return glm::vec3(0.0f);
    float y = engine().random().range(h + 2, waterLevel - 10);
    // Without a random height the fish keeps its own level. If that is not above the floor, it
    // takes the middle of the water: -15 for a floor at -30 and a surface at 0.
    if (!randomHeight) y = pos.y > h ? pos.y : h + (waterLevel - h) * 0.5f;
    return {pos.x, y, pos.z};
}

glm::vec3 FishNPC::GetPosition(const glm::vec3& pos, int minRange, int maxRange, bool randomHeight) const {
    engine::Random& random = engine().random();
    const auto offset = [&] {
        const int side = random.range(1, 10);
        // The distance is drawn for x and z separately, so with a minimum of 50 the new point is
        // at least about 71 units away horizontally.
        const int distance = random.range(minRange, maxRange);
        return static_cast<float>(side > 5 ? distance : -distance);
    };
    // Every attempt is drawn around the given point: a failed one must not drag the next
    // toward the world origin.
    for (int attempt = 0; attempt < kPositionAttempts; ++attempt) {
        const float dx = offset();
        const float dz = offset();
        const glm::vec3 p = GetHeight({pos.x + dx, pos.y, pos.z + dz}, randomHeight);
        if (!FishNPC::IsNothing(p)) return p;
    }
    return glm::vec3(0.0f);
}

bool FishNPC::DiverAliveUnderWater() const {
    const GameManager* manager = GameManager::Instance();
    if (!manager || manager->isUpperWater) return false;
    return !manager->IsDiverDead();
}

engine::Object* FishNPC::GameplayCamera() const {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->MainCamera ? manager->MainCamera.get() : nullptr;
}

float FishNPC::CheckAlertState() {
    // With no diver in the lake yet there is no one to notice: the fish just wanders.
    if (!diver) return 0;
    const glm::vec3 toDiver = diver->transform().position() - transform().position();
    const float d = glm::length(toDiver);
    if (d < alertDist && _fishState == FishStates::moveToTarget && d > 1e-5f) {
        const glm::vec3 u = toDiver / d;
        const float c = 1 - farAngle / 90;
        // Both products use the direction from fish to diver, so the second is high when the diver
        // faces away from the fish.
        if (glm::dot(u, transform().forward()) > c && glm::dot(u, diver->transform().forward()) > c) SetAlertMode();
    }
    if (d < nearAlertDist && _fishState == FishStates::moveToTarget) SetAlertMode();
    // The alert ends only beyond safeDist, well outside the range that starts it, so a diver near
    // the edge does not make the fish switch back and forth.
    if (d > safeDist && isAlertState) {
        fastSwim = false;
        _fishState = FishStates::moveToTarget;
        isAlertState = false;
        fishSpeed = walkspeed;
    }
    return d;
}

void FishNPC::SetAlertMode() {
    isAlertState = true;
    fastSwim = true;
    fishSpeed = runspeed;
    if (isPredator && DiverAliveUnderWater()) SetPredatorAttackState();
}

void FishNPC::SetPredatorAttackState() {
    const engine::Object* camera = GameplayCamera();
    if (!camera || !target) return;
    // The marker goes 15 units in front of the camera, so the predator comes into the diver's
    // view.
    target->transform().setPosition(camera->transform().position() + 15.0f * camera->transform().forward());
}

// Calls a predator off when the diver has surfaced or died. True means a new search was started
// and update should leave the rest of this frame alone.
bool FishNPC::CheckAlertPredatorState() {
    if (!isPredator || !isAlertState) return false;
    if (_fishState != FishStates::moveToTarget && _fishState != FishStates::attackTarget) return false;
    if (DiverAliveUnderWater()) return false;
    isAlertState = false;
    SetState(FishStates::findTarget);
    return true;
}

// A bite lands only with the diver in reach; out of reach the predator chases him down.
void FishNPC::ApplyDamage() {
    const engine::Object* prey = diver.get();
    if (!prey) return;
    const glm::vec3 preyPosition = prey->transform().position();
    if (glm::distance(transform().position(), preyPosition) > kReachedDist) {
        if (target) target->transform().setPosition(preyPosition);
        return;
    }
    const double now = engine().clock().time();
    if (!(lastHitTime < now)) return;
    // What is stored is the time before which no further bite may land, so deltaDamageTime is the
    // least gap between two bites.
    lastHitTime = static_cast<float>(now + deltaDamageTime);
    ++bitesGiven;
    if (GameManager* manager = GameManager::Instance()) manager->BiteDiver(damage);
}

void FishNPC::TurnToward(const glm::vec3& point, float factor) {
    const glm::vec3 direction = point - transform().position();
    // A point closer than 0.0001 has no usable direction, and normalizing it could give a broken
    // rotation.
    if (glm::dot(direction, direction) < 1e-8f) return;
    transform().setRotation(Slerp(transform().rotation(), engine::Transform::lookRotation(glm::normalize(direction)), factor));
}

void FishNPC::Move() {
    const float dt = engine().clock().deltaTime();
    // With the frame time as factor, about a sixtieth of the remaining angle is turned each frame
    // at 60 frames a second, so the turn slows as it nears the goal.
    if (!isThereAnyThing && target) TurnToward(target->transform().position(), dt);
    const glm::vec3 position = transform().position();
    // The fish advances only while more than 3 units below the surface, at 50 times fishSpeed
    // units a second.
    if (position.y < waterLevel - 3) {
        const glm::vec3 delta = transform().forward() * dt * 50.0f * fishSpeed;
        if (controller) controller->move(delta);
        else transform().translate(delta);
    }
    if (!isThereAnyThing) {
        const std::uint64_t frame = engine().clock().frameCount();
        // With nothing in the way, the rays are cast only on frames with a remainder of 0 or 1.
        // For an interval of 25, frame 50 probes and frame 57 returns here. The interval is
        // redrawn after each probe, which spreads the ray casts of many fish over different
        // frames.
        if (frame % static_cast<std::uint64_t>(probeInterval_) > 1) return;
        probeInterval_ = engine().random().range(20, 30);
    }
    auto& physics = engine::PhysicsWorld::of(engine());
    // The enemy layer is left out because the fish's own body is on it and would otherwise block
    // the rays.
    const engine::LayerMask obstacles = engine::PhysicsLayers::kDefaultRaycastMask &
                                        ~engine::PhysicsLayers::bit(GameLayers::kEnemy);
    const glm::vec3 here = transform().position();
    const glm::vec3 forward = transform().forward();
    const glm::vec3 right = transform().right();
    const bool ahead = physics.raycast(here + 0.5f * right, forward, kObstacleRay, obstacles, engine::TriggerQuery::Ignore) ||
                       physics.raycast(here - 0.5f * right, forward, kObstacleRay, obstacles, engine::TriggerQuery::Ignore);
    if (ahead) {
        isThereAnyThing = true;
        transform().rotate({0, 10.0f * dt, 0});
    }
    const glm::vec3 back = here - 0.5f * forward;
    // Something beside the tail means the obstacle has been passed, so steering toward the marker
    // resumes. This test comes after the one ahead and wins when both find something.
    if (physics.raycast(back, right, kObstacleRay, obstacles, engine::TriggerQuery::Ignore) ||
        physics.raycast(back, -right, kObstacleRay, obstacles, engine::TriggerQuery::Ignore)) {
        isThereAnyThing = false;
    }
    const glm::vec3 now = transform().position();
    const auto floor = physics.raycast({now.x, kProbeTop, now.z}, {0, -1, 0}, kProbeLength,
                                       engine::PhysicsLayers::bit(GameLayers::kPlane), engine::TriggerQuery::Ignore);
    if (floor && now.y - floor->point.y < 2) transform().translate({0, 1, 0});
}

void FishNPC::GetHit() {
    const float kindSpeed = kind ? kind->fishSpeed : 1.0f;
    // The halved speed is worked out from walkspeed0, so a second hit does not halve it again. The
    // tilt is likewise set to -37 and not added up.
    fishSpeed = walkspeed = walkspeed0 * kindSpeed * 0.5f;
    runspeed = walkspeed * 2.5f;
    glm::vec3 angles = transform().eulerAngles();
    angles.z = -37;
    transform().setEulerAngles(angles);
    if (_healthBar) _healthBar->UpdateParams();
}

void FishNPC::DestroyFish() {
    // Unlike the death state, this removes the fish without telling the spawner and without the
    // one-second delay.
    isInit = false;
    engine::World& world = engine().world();
    if (target) world.destroy(target.get());
    world.destroy(&object());
}

void FishNPC::onDestroy() {
    // The marker belongs to the fish, however the fish goes.
    if (target) engine().world().destroy(target.get());
}

void FishNPC::update() {
    if (!isInit) return;
    const GameManager* manager = GameManager::Instance();
    if (manager && manager->isPaused) return;
    if (!diver && engine().clock().time() >= nextDiverLookTime_) {
        // The diver may come into the lake after the fish.
        nextDiverLookTime_ = engine().clock().time() + 1.0;
        diver = manager && manager->player ? manager->player.get() : engine().world().findWithTag("Player");
    }
    const float d = CheckAlertState();
    // A fish too far from the diver does nothing more this frame. With no diver the distance is 0,
    // so the fish goes on wandering.
    if (d > disableDist) return;
    if (CheckAlertPredatorState()) return;
    const float dt = engine().clock().deltaTime();
    switch (_fishState) {
    case FishStates::attackTarget:
        Move();
        if (const engine::Object* camera = GameplayCamera()) TurnToward(camera->transform().position(), dt);
        ApplyDamage();
        break;
    case FishStates::moveToTarget:
        if (target && glm::distance(transform().position(), target->transform().position()) > kReachedDist) {
            Move();
        } else if (isPredator && isAlertState) {
            // SetPredatorAttackState has put the marker near the diver, so for an alerted predator
            // arriving there means it is time to bite.
            SetState(FishStates::attackTarget);
        } else {
            SetState(FishStates::findTarget);
        }
        break;
    case FishStates::rotateToTarget:
        if (target) {
            TurnToward(target->transform().position(), dt * 3);
            const glm::vec3 to = target->transform().position() - transform().position();
            // Above 0.99 the fish is within about 8 degrees of the line to the marker, and lookAt
            // closes the rest.
            if (glm::length(to) > 1e-5f && std::abs(glm::dot(transform().forward(), glm::normalize(to))) > 0.99f) {
                transform().lookAt(target->transform().position());
                _fishState = FishStates::moveToTarget;
            }
        }
        break;
    case FishStates::findTarget:
        // Waits out the pause set by a failed search, so the up to 49 floor probes are not
        // repeated every frame.
        if (engine().clock().time() >= nextSearchTime_) SetState(FishStates::findTarget);
        break;
    default: break;
    }
}

} // namespace game
