#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Object.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConvexQueries.h"
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

using namespace physics_detail;

namespace {

// Bullet's own rays need an end; "unlimited" casts stop this far out.
constexpr float kFarthestCast = 1.0e5f;
// Contacts closer than this count as touching.
constexpr float kTouchDistance = 1.0e-4f;

Collider* colliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

Collider* colliderOf(const btBroadphaseProxy* proxy) {
    return colliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Either collider leaves out the other's layer.
bool excluded(const Collider& a, const Collider& b) {
    return PhysicsLayers::contains(a.excludeLayers, b.object().layer()) ||
           PhysicsLayers::contains(b.excludeLayers, a.object().layer());
}

// Which pairs the narrow phase looks at: a trigger with a solid collider when either has a
// body (a static trigger over static terrain would cost the whole terrain's triangles every
// step and tell nobody anything), and solid colliders where at least one is simulated. Two
// static or kinematic solids never touch.
bool needsContact(const Collider& a, const Collider& b) {
    if (a.isTrigger() || b.isTrigger()) {
        const bool eitherHasBody = a.simulatedMotion() != ColliderMotion::Static || b.simulatedMotion() != ColliderMotion::Static;
        return a.isTrigger() != b.isTrigger() && eitherHasBody;
    }
    return a.simulatedMotion() == ColliderMotion::Dynamic || b.simulatedMotion() == ColliderMotion::Dynamic;
}

struct PairRules final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Collider* a = colliderOf(p0);
        const Collider* b = colliderOf(p1);
        return a && b && needsContact(*a, *b);
    }
};

// A trigger box that holds the other shape's whole bounding box touches it, as the lake's
// water volume does everything swimming in it. The narrow phase would measure the depth of
// that overlap every step (the costliest case it has) to tell the trigger nothing more.
bool triggerBoxHolds(const btCollisionObject& trigger, const btCollisionObject& other) {
    const btCollisionShape* shape = trigger.getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    btVector3 min;
    btVector3 max;
    other.getCollisionShape()->getAabb(other.getWorldTransform(), min, max);
    const btTransform toBox = trigger.getWorldTransform().inverse();
    for (int corner = 0; corner < 8; ++corner) {
        const btVector3 world((corner & 1) ? max.x() : min.x(), (corner & 2) ? max.y() : min.y(), (corner & 4) ? max.z() : min.z());
        const btVector3 local = toBox * world;
        if (std::abs(local.x()) > half.x() || std::abs(local.y()) > half.y() || std::abs(local.z()) > half.z()) return false;
    }
    return true;
}

// The narrow phase, less the pairs a trigger box wholly holds: those are noted as touching.
// A pair of which either leaves out the other's layer is skipped, and what it last touched
// dropped, so a contact ends when that changes. (Checked here, step by step, rather than
// when pairs form: a layer or an exclusion can change while two colliders rest side by side.)
struct Dispatcher final : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    std::vector<ContactTracker::Pair> heldByTriggers; // of the last step

    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        Collider* ca = colliderOf(a);
        Collider* cb = colliderOf(b);
        if (ca && cb && excluded(*ca, *cb)) {
            if (pair.m_algorithm) {
                pair.m_algorithm->~btCollisionAlgorithm();
                dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
                pair.m_algorithm = nullptr;
            }
            return;
        }
        if (ca && cb && ca->isTrigger() != cb->isTrigger() && (ca->isTrigger() ? triggerBoxHolds(*a, *b) : triggerBoxHolds(*b, *a))) {
            static_cast<Dispatcher&>(dispatcher).heldByTriggers.push_back(ContactTracker::makePair(ca, cb));
            return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }
};

struct QueryFilter {
    LayerMask mask;
    TriggerQuery triggers;
    const btCollisionObject* ignore = nullptr;

    bool accepts(const btCollisionObject* object) const {
        const Collider* c = colliderOf(object);
        if (!c || object == ignore) return false;
        if (c->isTrigger() && triggers == TriggerQuery::Ignore) return false;
        return PhysicsLayers::contains(mask, c->object().layer());
    }
    bool accepts(const btBroadphaseProxy* proxy) const {
        return accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
};

glm::vec3 worldNormal(const btVector3& normal, bool inWorldSpace, const btCollisionObject* object) {
    const btVector3 n = inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
    return glm::normalize(toGlm(n));
}

// Fraction of the cast at which each collider is first met; several parts of one
// collider (heightfield triangles) keep the nearest.
struct FirstHits {
    struct Entry {
        float fraction;
        glm::vec3 point;
        glm::vec3 normal;
    };
    std::unordered_map<Collider*, Entry> byCollider;

    void note(Collider* c, float fraction, const glm::vec3& point, const glm::vec3& normal) {
        auto [it, added] = byCollider.try_emplace(c, Entry{fraction, point, normal});
        if (!added && fraction < it->second.fraction) it->second = Entry{fraction, point, normal};
    }

    std::vector<RaycastHit> sorted(float length) const {
        std::vector<RaycastHit> hits;
        hits.reserve(byCollider.size());
        for (const auto& [c, e] : byCollider) hits.push_back({e.point, e.normal, e.fraction * length, c, &c->object()});
        // Equal distances keep one order from run to run.
        std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
            if (a.distance != b.distance) return a.distance < b.distance;
            return a.collider->joinSerial() < b.collider->joinSerial();
        });
        return hits;
    }
};

struct AllRayHits final : btCollisionWorld::RayResultCallback {
    AllRayHits(QueryFilter filter, const btVector3& from, const btVector3& to) : filter(filter), from(from), to(to) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btVector3 point = from.lerp(to, r.m_hitFraction);
        hits.note(colliderOf(r.m_collisionObject), r.m_hitFraction, toGlm(point),
                  worldNormal(r.m_hitNormalLocal, normalInWorldSpace, r.m_collisionObject));
        return m_closestHitFraction;
    }
    QueryFilter filter;
    btVector3 from, to;
    FirstHits hits;
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(QueryFilter filter, const btCollisionObject* probe) : filter(filter), probe(probe) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
    btScalar addSingleResult(btManifoldPoint& /*cp*/, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        const btCollisionObject* other = w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = colliderOf(other);
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    QueryFilter filter;
    const btCollisionObject* probe;
    std::vector<Collider*> found;
};

// Pools sized for a lake's few dozen touching pairs rather than Bullet's thousands; past
// them Bullet takes what it needs from the heap, so a crowded scene still works.
btDefaultCollisionConstructionInfo lakeSizedPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

} // namespace

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration{lakeSizedPools()};
    Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairRules rules;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), bullet_(std::make_unique<Bullet>()) {
    bullet_->world.getPairCache()->setOverlapFilterCallback(&bullet_->rules);
    bullet_->dispatcher.setNearCallback(&Dispatcher::nearCallback);
    bullet_->world.setGravity(toBt(gravity_));
    bullet_->world.setForceUpdateAllAabbs(false);
    // New pairs are found once a step, tree against tree, rather than by a search of the
    // whole world for each collider that moved: a lake of swimming fish moves most of them.
    bullet_->broadphase.m_deferedcollide = true;
    stepping_ = engine.phase(FramePhase::FixedStep).subscribe([this] { step(static_cast<float>(Clock::kFixedStep)); });
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) {
        bullet_->world.removeRigidBody(&c->bulletBody());
        c->world_ = nullptr;
    }
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    bullet_->world.setGravity(toBt(gravity));
    for (Collider* c : colliders_) {
        if (c->bodyInWorld_) c->bodyInWorld_->refresh();
    }
}

void PhysicsWorld::add(Collider& collider) {
    if (collider.world_) return;
    collider.applyMotionFlags();
    collider.readTransform();
    btRigidBody& body = collider.bulletBody();
    bullet_->world.addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Contacts are tracked by our own rules: nothing that moves ever sleeps, so nothing is
    // missed. Static colliders rest, so a step leaves their bounds alone; the game moves them
    // and syncTransforms gives them new bounds.
    body.forceActivationState(collider.motionInWorld_ == ColliderMotion::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    collider.world_ = this;
    collider.joinSerial_ = ++joins_;
    colliders_.push_back(&collider);
    if (collider.bodyInWorld_) collider.bodyInWorld_->refresh();
}

void PhysicsWorld::remove(Collider& collider, Report report) {
    if (collider.world_ != this) return;
    bullet_->world.removeRigidBody(&collider.bulletBody());
    collider.world_ = nullptr;
    std::erase(colliders_, &collider);
    contacts_.forget(collider, report == Report::Exits);
}

void PhysicsWorld::syncTransforms() {
    for (Collider* c : colliders_) {
        if (c->motionInWorld_ != ColliderMotion::Dynamic) {
            // Queries between steps find colliders by their bounds: a moved one needs new ones.
            if (c->readTransformIfChanged()) bullet_->world.updateSingleAabb(&c->bulletBody());
        } else if (c->transformMovedSinceWrite()) {
            c->readTransform(); // the game moved the body: it jumps there
            c->writtenPosition_ = c->transform().position();
            c->writtenRotation_ = c->transform().rotation();
        }
    }
    syncedFrame_ = engine_.clock().frameCount();
}

void PhysicsWorld::syncOncePerFrame() {
    if (syncedFrame_ != engine_.clock().frameCount()) syncTransforms();
}

void PhysicsWorld::step(float dt) {
    syncTransforms();
    for (Collider* c : colliders_) {
        if (c->bodyInWorld_) c->bodyInWorld_->applyDrag(dt);
    }
    bullet_->dispatcher.heldByTriggers.clear();
    bullet_->world.stepSimulation(dt, 0);
    writeBackBodies();
    reportContacts();
}

void PhysicsWorld::writeBackBodies() {
    for (Collider* c : colliders_) {
        if (c->motionInWorld_ == ColliderMotion::Dynamic) c->writeTransform();
    }
}

void PhysicsWorld::reportContacts() {
    ContactTracker::PairSet triggers(bullet_->dispatcher.heldByTriggers.begin(), bullet_->dispatcher.heldByTriggers.end());
    ContactTracker::PairSet collisions;
    btDispatcher& dispatcher = bullet_->dispatcher;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        bool touching = false;
        for (int p = 0; p < manifold->getNumContacts() && !touching; ++p) {
            touching = manifold->getContactPoint(p).getDistance() <= kTouchDistance;
        }
        if (!touching) continue;
        Collider* a = colliderOf(manifold->getBody0());
        Collider* b = colliderOf(manifold->getBody1());
        if (!a || !b) continue;
        (a->isTrigger() || b->isTrigger() ? triggers : collisions).insert(ContactTracker::makePair(a, b));
    }
    contacts_.update(std::move(triggers), std::move(collisions));
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                LayerMask mask, TriggerQuery triggers) {
    auto hits = raycastAll(origin, direction, maxDistance, mask, triggers);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 LayerMask mask, TriggerQuery triggers) {
    if (glm::dot(direction, direction) < 1e-12f || !(maxDistance > 0.0f)) return {};
    syncOncePerFrame();
    const float length = std::min(maxDistance, kFarthestCast);
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + glm::normalize(direction) * length);
    AllRayHits callback({mask, triggers}, from, to);
    bullet_->world.rayTest(from, to, callback);
    return callback.hits.sorted(length);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                   float maxDistance, LayerMask mask, TriggerQuery triggers) {
    if (!(radius > 0.0f)) return raycast(origin, direction, maxDistance, mask, triggers);
    const btSphereShape sphere(radius);
    auto hits = castShape(sphere, origin, direction, maxDistance, mask, triggers, true);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::sphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                    float maxDistance, LayerMask mask, TriggerQuery triggers) {
    if (!(radius > 0.0f)) return raycastAll(origin, direction, maxDistance, mask, triggers);
    const btSphereShape sphere(radius);
    return castShape(sphere, origin, direction, maxDistance, mask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::castShape(const btConvexShape& shape, const glm::vec3& origin,
                                                const glm::vec3& direction, float maxDistance, LayerMask mask,
                                                TriggerQuery triggers, bool nearestOnly) {
    if (glm::dot(direction, direction) < 1e-12f || !(maxDistance > 0.0f)) return {};
    syncOncePerFrame();
    const float length = std::min(maxDistance, kFarthestCast);
    const glm::vec3 end = origin + glm::normalize(direction) * length;
    const QueryFilter filter{mask, triggers};
    const glm::quat still(1.0f, 0.0f, 0.0f, 0.0f);
    FirstHits hits;
    for (const auto& hit : sweepAll(bullet_->broadphase, shape, toBt(origin, still), toBt(end, still),
                                    [&](const btCollisionObject* o) { return filter.accepts(o); }, nearestOnly)) {
        hits.note(colliderOf(hit.object), hit.fraction, hit.point, hit.normal);
    }
    return hits.sorted(length);
}

std::optional<PhysicsWorld::SweepHit> PhysicsWorld::sweep(const btConvexShape& shape, const glm::vec3& from,
                                                          const glm::vec3& to, const glm::quat& rotation, LayerMask mask,
                                                          const btCollisionObject* ignore) {
    syncOncePerFrame();
    const QueryFilter filter{mask, TriggerQuery::Ignore, ignore};
    const auto hit = sweepBlocking(bullet_->broadphase, shape, toBt(from, rotation), toBt(to, rotation),
                                   [&](const btCollisionObject* o) { return filter.accepts(o); });
    if (!hit) return std::nullopt;
    return SweepHit{hit->fraction, hit->point, hit->normal, colliderOf(hit->object)};
}

std::optional<glm::vec3> PhysicsWorld::pushOut(const btConvexShape& shape, const glm::vec3& position,
                                                const glm::quat& rotation, LayerMask mask,
                                                const btCollisionObject* ignore) {
    syncOncePerFrame();
    const QueryFilter filter{mask, TriggerQuery::Ignore, ignore};
    return deepestPushOut(bullet_->broadphase, shape, toBt(position, rotation),
                          [&](const btCollisionObject* o) { return filter.accepts(o); });
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                   TriggerQuery triggers) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(toBt(center, glm::quat(1, 0, 0, 0)));
    return overlap(probe, mask, triggers);
}

std::vector<Collider*> PhysicsWorld::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, LayerMask mask, TriggerQuery triggers) {
    btBoxShape box(toBt(glm::max(halfExtents, glm::vec3(1e-4f))));
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(toBt(center, rotation));
    return overlap(probe, mask, triggers);
}

std::vector<Collider*> PhysicsWorld::overlap(btCollisionObject& probe, LayerMask mask, TriggerQuery triggers) {
    syncOncePerFrame();
    OverlapCollector callback({mask, triggers}, &probe);
    bullet_->world.contactTest(&probe, callback);
    return callback.found;
}

} // namespace engine
