#include "engine/physics/ConvexQueries.h"

#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>

#include <vector>

namespace engine::physics_detail {

namespace {

// How far back along the motion the normal is measured, so the shapes are apart.
constexpr btScalar kNormalProbeBack = 1e-3f;

using ConvexVisitor = std::function<void(const btConvexShape&, const btTransform&, const btCollisionObject*)>;

// Where along the segment from `a` to `b` (0..1) it enters the box [lo, hi], if it does.
std::optional<btScalar> segmentEntersBox(const btVector3& a, const btVector3& b, const btVector3& lo, const btVector3& hi) {
    btScalar enter = 0;
    btScalar leave = 1;
    const btVector3 d = b - a;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-12f) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        btScalar t0 = (lo[axis] - a[axis]) / d[axis];
        btScalar t1 = (hi[axis] - a[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

// The accepted objects whose bounds the moving shape's centre line passes through, once the
// bounds are grown by the shape's half-extents. Long motions walk the broad phase as a ray,
// so they visit only the tree nodes along the way.
struct Candidates final : btBroadphaseRayCallback {
    Candidates(const btVector3& from, const btVector3& to, const btVector3& halfExtents, const ObjectFilter& accepts)
        : from(from), to(to), halfExtents(halfExtents), accepts(accepts) {
        const btVector3 motion = to - from;
        const btVector3 dir = motion.fuzzyZero() ? btVector3(0, 0, 0) : motion.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? BT_LARGE_FLOAT : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(motion);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!accepts(object)) return true;
        const auto enter = segmentEntersBox(from, to, proxy->m_aabbMin - halfExtents, proxy->m_aabbMax + halfExtents);
        if (enter) objects.emplace_back(*enter, object);
        return true;
    }
    btVector3 from;
    btVector3 to;
    btVector3 halfExtents;
    const ObjectFilter& accepts;
    std::vector<std::pair<btScalar, const btCollisionObject*>> objects; // with where the motion reaches them
};

// The moving shape and where it goes: enough to rule out pieces it cannot touch.
struct Reach {
    const btConvexShape& shape;
    btTransform from;
    btVector3 motion;
    btVector3 lo; // bounds of the whole motion
    btVector3 hi;

    // How far the shape reaches from its centre along the unit direction n.
    btScalar extent(const btVector3& n) const {
        const btMatrix3x3& basis = from.getBasis();
        return n.dot(basis * shape.localGetSupportingVertex(basis.transpose() * n));
    }
};

// Whether the shape stays wholly on one side of the plane through `a` with unit normal `n`
// all the way.
bool staysClearOfPlane(const Reach& reach, const btVector3& a, const btVector3& n) {
    const btScalar d0 = n.dot(reach.from.getOrigin() - a);
    const btScalar d1 = d0 + n.dot(reach.motion);
    const btScalar below = reach.extent(-n);
    const btScalar above = reach.extent(n);
    return (d0 > below && d1 > below) || (d0 < -above && d1 < -above);
}

bool staysClearOf(const Reach& reach, const btVector3& a, const btVector3& b, const btVector3& c) {
    btVector3 n = (b - a).cross(c - a);
    if (n.length2() < 1e-12f) return true; // degenerate: nothing to touch
    return staysClearOfPlane(reach, a, n.normalized());
}

// Whether the shape stays clear of a box all the way: in front of one of its faces throughout.
bool staysClearOfBox(const Reach& reach, const btBoxShape& box, const btTransform& pose) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    for (int axis = 0; axis < 3; ++axis) {
        const btVector3 dir = pose.getBasis().getColumn(axis);
        for (const btScalar side : {btScalar(1), btScalar(-1)}) {
            const btVector3 n = dir * side;
            const btScalar d0 = n.dot(reach.from.getOrigin() - pose.getOrigin()) - half[axis];
            const btScalar d1 = d0 + n.dot(reach.motion);
            const btScalar below = reach.extent(-n);
            if (d0 > below && d1 > below) return true;
        }
    }
    return false;
}

// Hands the visitor each world-space triangle of a concave shape within the bounds that the
// moving shape may touch.
struct TriangleFeeder final : btTriangleCallback {
    TriangleFeeder(const ConvexVisitor& visit, const Reach& reach, const btTransform& pose, const btCollisionObject* object)
        : visit(visit), reach(reach), pose(pose), object(object) {}
    void processTriangle(btVector3* triangle, int, int) override {
        const btVector3 a = pose * triangle[0];
        const btVector3 b = pose * triangle[1];
        const btVector3 c = pose * triangle[2];
        if (!overlapsBounds(a, b, c) || staysClearOf(reach, a, b, c)) return;
        btTriangleShape shape(a, b, c);
        shape.setMargin(0); // the surface itself, not a skin around it
        visit(shape, btTransform::getIdentity(), object);
    }
    bool overlapsBounds(const btVector3& a, const btVector3& b, const btVector3& c) const {
        btVector3 lo = a;
        btVector3 hi = a;
        lo.setMin(b);
        lo.setMin(c);
        hi.setMax(b);
        hi.setMax(c);
        return lo.x() <= reach.hi.x() && hi.x() >= reach.lo.x() && lo.y() <= reach.hi.y() && hi.y() >= reach.lo.y() &&
               lo.z() <= reach.hi.z() && hi.z() >= reach.lo.z();
    }
    const ConvexVisitor& visit;
    const Reach& reach;
    btTransform pose;
    const btCollisionObject* object;
};

// Every convex piece of the accepted objects near the moving shape.
// Objects come nearest first; with `stopBeyond` set, those the motion reaches only past that
// fraction are skipped (a nearest-hit query that has its hit).
void forEachConvexNear(btBroadphaseInterface& broadphase, const btConvexShape& moving, const btTransform& from,
                       const btTransform& to, const ObjectFilter& accepts, const ConvexVisitor& visit,
                       const btScalar* stopBeyond = nullptr) {
    btVector3 lo, hi, lo2, hi2;
    moving.getAabb(from, lo, hi);
    const btVector3 halfExtents = (hi - lo) * 0.5f;
    moving.getAabb(to, lo2, hi2);
    lo.setMin(lo2);
    hi.setMax(hi2);
    const Reach reach{moving, from, to.getOrigin() - from.getOrigin(), lo, hi};
    Candidates candidates(from.getOrigin(), to.getOrigin(), halfExtents, accepts);
    if ((to.getOrigin() - from.getOrigin()).length2() > halfExtents.length2() * 4) {
        broadphase.rayTest(from.getOrigin(), to.getOrigin(), candidates, -halfExtents, halfExtents);
    } else {
        broadphase.aabbTest(lo, hi, candidates);
    }
    std::sort(candidates.objects.begin(), candidates.objects.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [reached, object] : candidates.objects) {
        if (stopBeyond && reached > *stopBeyond) break;
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            if (!staysClearOfBox(reach, *static_cast<const btBoxShape*>(shape), pose)) {
                visit(*static_cast<const btConvexShape*>(shape), pose, object);
            }
        } else if (shape->isConvex()) {
            visit(*static_cast<const btConvexShape*>(shape), pose, object);
        } else if (shape->isConcave()) {
            const btTransform toLocal = pose.inverse();
            btVector3 localLo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
            btVector3 localHi = -localLo;
            for (int corner = 0; corner < 8; ++corner) {
                const btVector3 p(corner & 1 ? hi.x() : lo.x(), corner & 2 ? hi.y() : lo.y(), corner & 4 ? hi.z() : lo.z());
                const btVector3 local = toLocal * p;
                localLo.setMin(local);
                localHi.setMax(local);
            }
            TriangleFeeder feeder(visit, reach, pose, object);
            static_cast<const btConcaveShape*>(shape)->processAllTriangles(&feeder, localLo, localHi);
        }
    }
}

struct ClosestPoints {
    btVector3 point;  // on the other shape
    btVector3 normal; // from the other shape towards ours
    btScalar distance; // negative when they overlap
};

std::optional<ClosestPoints> closestPoints(const btConvexShape& ours, const btTransform& ourPose,
                                           const btConvexShape& other, const btTransform& otherPose) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector detector(&ours, &other, &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ourPose;
    input.m_transformB = otherPose;
    btPointCollector closest;
    detector.getClosestPoints(input, closest, nullptr);
    if (!closest.m_hasResult || closest.m_normalOnBInWorld.length2() < 1e-12f) return std::nullopt;
    return ClosestPoints{closest.m_pointInWorld, closest.m_normalOnBInWorld.normalized(), closest.m_distance};
}

} // namespace

namespace {

// A hit found by a cast, its surface measured later (or already known).
struct SweepCandidate {
    btScalar fraction;
    const btConvexShape* convex; // null for a triangle
    btVector3 triangle[3];
    btTransform pose;
    const btCollisionObject* object;
    bool measured = false; // the face hits below know their point and normal already
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
};

enum class FaceSweep { Misses, Hits, Unsure };

// The common case of a mover against terrain, in closed form: the shape's deepest point
// towards the triangle's plane reaches the plane inside the triangle. Edge and corner
// contacts, and shapes already through the plane, are left to the general cast.
FaceSweep sweepFace(const btConvexShape& shape, const btTransform& from, const btVector3& motion, const btVector3* tri,
                    SweepCandidate& out) {
    btVector3 n = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
    if (n.length2() < 1e-12f) return FaceSweep::Misses;
    n.normalize();
    if (n.dot(from.getOrigin() - tri[0]) < 0) n = -n; // the face towards the shape
    const btVector3 deepest = from * shape.localGetSupportingVertex(from.getBasis().transpose() * -n);
    const btScalar gap = n.dot(deepest - tri[0]);
    if (gap < 0) return FaceSweep::Unsure; // already through the plane
    const btScalar closing = -n.dot(motion);
    if (closing <= 0 || gap > closing) return FaceSweep::Misses; // the plane is never reached
    const btScalar t = gap / closing;
    const btVector3 contact = deepest + motion * t;
    // Inside the triangle: on the inner side of each edge.
    for (int i = 0; i < 3; ++i) {
        const btVector3& p = tri[i];
        const btVector3& q = tri[(i + 1) % 3];
        if ((q - p).cross(contact - p).dot(n) < 0) return FaceSweep::Unsure;
    }
    out.fraction = t;
    out.measured = true;
    out.point = contact;
    out.normal = n;
    return FaceSweep::Hits;
}

} // namespace

namespace {

// Every piece near the motion that the shape runs into, in no order, with its fraction.
// The earlier root in [0, 1] of a t² + b t + k, the moment a moving point enters a round
// region whose distance test that quadratic is.
std::optional<btScalar> entryRoot(btScalar a, btScalar b, btScalar k) {
    const btScalar disc = b * b - 4 * a * k;
    if (a < 1e-12f || disc < 0) return std::nullopt;
    const btScalar t = (-b - std::sqrt(disc)) / (2 * a);
    if (t < 0 || t > 1) return std::nullopt;
    return t;
}

// When a point moving from p by m comes within r of the point c.
std::optional<btScalar> reachSphere(const btVector3& p, const btVector3& m, const btVector3& c, btScalar r) {
    const btVector3 w = p - c;
    return entryRoot(m.dot(m), 2 * m.dot(w), w.dot(w) - r * r);
}

// The same for the segment from e to e + u * length (u a unit vector), its ends left out.
std::optional<btScalar> reachCylinder(const btVector3& p, const btVector3& m, const btVector3& e, const btVector3& u,
                                      btScalar length, btScalar r) {
    const btVector3 w = p - e;
    const btVector3 mAcross = m - u * m.dot(u);
    const btVector3 wAcross = w - u * w.dot(u);
    const auto t = entryRoot(mAcross.dot(mAcross), 2 * mAcross.dot(wAcross), wAcross.dot(wAcross) - r * r);
    if (!t) return std::nullopt;
    const btScalar along = (w + m * *t).dot(u);
    if (along < 0 || along > length) return std::nullopt;
    return t;
}

// A sphere missing every face of a box meets it, if at all, on an edge or a corner: the
// earliest of the twelve edge cylinders and eight corner spheres, in the box's own space.
FaceSweep sweepSphereAtBoxEdges(btScalar radius, const btVector3& start, const btVector3& motion,
                                const btVector3& half, const btTransform& pose, SweepCandidate& out) {
    const btVector3 p = pose.invXform(start);
    const btVector3 m = pose.getBasis().transpose() * motion;
    btScalar best = 2;
    for (int corner = 0; corner < 8; ++corner) {
        const btVector3 c(corner & 1 ? half.x() : -half.x(), corner & 2 ? half.y() : -half.y(),
                          corner & 4 ? half.z() : -half.z());
        if (const auto t = reachSphere(p, m, c, radius)) best = std::min(best, *t);
        for (int axis = 0; axis < 3; ++axis) {
            if (c[axis] > 0) continue; // each edge once, from its lower end
            btVector3 u(0, 0, 0);
            u[axis] = 1;
            if (const auto t = reachCylinder(p, m, c, u, 2 * half[axis], radius)) best = std::min(best, *t);
        }
    }
    if (best > 1) return FaceSweep::Misses;
    const btVector3 centre = p + m * best;
    const btVector3 nearest(std::clamp(centre.x(), -half.x(), half.x()), std::clamp(centre.y(), -half.y(), half.y()),
                            std::clamp(centre.z(), -half.z(), half.z()));
    out.fraction = best;
    out.measured = true;
    out.point = pose * nearest;
    out.normal = (pose.getBasis() * (centre - nearest)).normalized();
    return FaceSweep::Hits;
}

// A box the same way: a separating face plane that is never reached rules the box out,
// and a first touch inside the face reached last is the hit. Edges and corners, and a
// shape already inside, are left to the general cast.
FaceSweep sweepBox(const btConvexShape& shape, const btTransform& from, const btVector3& motion, const btBoxShape& box,
                   const btTransform& pose, SweepCandidate& out) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btMatrix3x3& axes = pose.getBasis();
    btScalar latest = -BT_LARGE_FLOAT;
    int latestAxis = -1;
    btVector3 latestNormal(0, 0, 0);
    btVector3 latestDeepest(0, 0, 0);
    for (int axis = 0; axis < 3; ++axis) {
        const btVector3 dir = axes.getColumn(axis);
        for (const btScalar side : {btScalar(1), btScalar(-1)}) {
            const btVector3 n = dir * side;
            const btVector3 deepest = from * shape.localGetSupportingVertex(from.getBasis().transpose() * -n);
            const btScalar gap = n.dot(deepest - pose.getOrigin()) - half[axis];
            const btScalar closing = -n.dot(motion);
            if (closing <= 0) {
                if (gap > 0) return FaceSweep::Misses; // in front of this face for good
                continue;
            }
            const btScalar t = gap / closing;
            if (t > latest) {
                latest = t;
                latestAxis = axis;
                latestNormal = n;
                latestDeepest = deepest;
            }
        }
    }
    if (latestAxis < 0 || latest < 0) return FaceSweep::Unsure; // inside all the planes already
    if (latest > 1) return FaceSweep::Misses;
    const btVector3 contact = latestDeepest + motion * latest;
    const btVector3 local = pose.invXform(contact);
    for (int axis = 0; axis < 3; ++axis) {
        if (axis != latestAxis && std::abs(local[axis]) > half[axis]) {
            if (shape.getShapeType() != SPHERE_SHAPE_PROXYTYPE) return FaceSweep::Unsure;
            return sweepSphereAtBoxEdges(static_cast<const btSphereShape&>(shape).getRadius(), from.getOrigin(), motion,
                                         half, pose, out);
        }
    }
    out.fraction = latest;
    out.measured = true;
    out.point = contact;
    out.normal = latestNormal;
    return FaceSweep::Hits;
}

enum class Wanted { Every, Nearest };

std::vector<SweepCandidate> castNear(btBroadphaseInterface& broadphase, const btConvexShape& shape,
                                     const btTransform& from, const btTransform& to, const ObjectFilter& accepts,
                                     Wanted wanted = Wanted::Every) {
    const btVector3 motion = to.getOrigin() - from.getOrigin();
    std::vector<SweepCandidate> candidates;
    btScalar nearest = BT_LARGE_FLOAT;
    auto keep = [&](const SweepCandidate& c) {
        candidates.push_back(c);
        nearest = std::min(nearest, c.fraction);
    };
    forEachConvexNear(broadphase, shape, from, to, accepts,
                      [&](const btConvexShape& other, const btTransform& pose, const btCollisionObject* object) {
                          SweepCandidate c{0, &other, {}, pose, object};
                          if (other.getShapeType() == BOX_SHAPE_PROXYTYPE) {
                              const FaceSweep face = sweepBox(shape, from, motion, static_cast<const btBoxShape&>(other), pose, c);
                              if (face == FaceSweep::Misses) return;
                              if (face == FaceSweep::Hits) {
                                  keep(c);
                                  return;
                              }
                          } else if (other.getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
                              const auto& t = static_cast<const btTriangleShape&>(other);
                              c.convex = nullptr;
                              for (int i = 0; i < 3; ++i) c.triangle[i] = t.m_vertices1[i];
                              const FaceSweep face = sweepFace(shape, from, motion, c.triangle, c);
                              if (face == FaceSweep::Misses) return;
                              if (face == FaceSweep::Hits) {
                                  keep(c);
                                  return;
                              }
                          }
                          btVoronoiSimplexSolver simplex;
                          btGjkConvexCast cast(&shape, &other, &simplex);
                          btConvexCast::CastResult result;
                          if (!cast.calcTimeOfImpact(from, to, pose, pose, result)) return;
                          c.fraction = std::max<btScalar>(result.m_fraction, 0);
                          // The cast ends touching: its last closest points are the surface.
                          if (result.m_normal.length2() > 1e-12f) {
                              c.measured = true;
                              c.point = result.m_hitPoint;
                              c.normal = result.m_normal.normalized();
                          }
                          keep(c);
                      },
                      wanted == Wanted::Nearest ? &nearest : nullptr);
    return candidates;
}

// The surface point and normal of a cast hit, measured just before it where the shapes
// are still apart.
std::optional<ClosestPoints> measure(const SweepCandidate& c, const btConvexShape& shape, const btTransform& from,
                                     const btVector3& motion) {
    if (c.measured) return ClosestPoints{c.point, c.normal, 0};
    const btScalar length = motion.length();
    btTransform at = from;
    const btScalar back = length > 0 ? std::max<btScalar>(0, c.fraction - kNormalProbeBack / length) : 0;
    at.setOrigin(from.getOrigin() + motion * back);
    btTriangleShape triangle(c.triangle[0], c.triangle[1], c.triangle[2]);
    triangle.setMargin(0);
    return closestPoints(shape, at, c.convex ? *c.convex : triangle, c.pose);
}

} // namespace

std::optional<BlockingHit> sweepBlocking(btBroadphaseInterface& broadphase, const btConvexShape& shape,
                                         const btTransform& from, const btTransform& to, const ObjectFilter& accepts) {
    // Measure the surface only for the nearest hits, nearest first, until one blocks.
    auto candidates = castNear(broadphase, shape, from, to, accepts);
    std::sort(candidates.begin(), candidates.end(),
              [](const SweepCandidate& a, const SweepCandidate& b) { return a.fraction < b.fraction; });
    const btVector3 motion = to.getOrigin() - from.getOrigin();
    for (const SweepCandidate& c : candidates) {
        const auto contact = measure(c, shape, from, motion);
        if (!contact || contact->normal.dot(motion) >= 0) continue; // sliding along or leaving
        return BlockingHit{static_cast<float>(c.fraction), toGlm(contact->point), toGlm(contact->normal), c.object};
    }
    return std::nullopt;
}

std::vector<BlockingHit> sweepAll(btBroadphaseInterface& broadphase, const btConvexShape& shape, const btTransform& from,
                                  const btTransform& to, const ObjectFilter& accepts, bool nearestOnly) {
    const btVector3 motion = to.getOrigin() - from.getOrigin();
    std::vector<BlockingHit> hits;
    auto candidates = castNear(broadphase, shape, from, to, accepts, nearestOnly ? Wanted::Nearest : Wanted::Every);
    if (nearestOnly && !candidates.empty()) {
        const auto first = std::min_element(candidates.begin(), candidates.end(),
                                            [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
        candidates = {*first};
    }
    for (const SweepCandidate& c : candidates) {
        auto existing = std::find_if(hits.begin(), hits.end(), [&](const BlockingHit& h) { return h.object == c.object; });
        if (existing != hits.end() && existing->fraction <= c.fraction) continue;
        const auto contact = measure(c, shape, from, motion);
        // Touching from the start can leave no separating direction: face the cast.
        const btVector3 normal = contact ? contact->normal : -motion.normalized();
        const btVector3 point = contact ? contact->point : from.getOrigin() + motion * c.fraction;
        const BlockingHit hit{static_cast<float>(c.fraction), toGlm(point), toGlm(normal), c.object};
        if (existing != hits.end()) {
            *existing = hit;
        } else {
            hits.push_back(hit);
        }
    }
    return hits;
}

std::optional<glm::vec3> deepestPushOut(btBroadphaseInterface& broadphase, const btConvexShape& shape,
                                        const btTransform& pose, const ObjectFilter& accepts) {
    btScalar deepest = 0;
    glm::vec3 push(0.0f);
    forEachConvexNear(broadphase, shape, pose, pose, accepts,
                      [&](const btConvexShape& other, const btTransform& otherPose, const btCollisionObject*) {
                          const auto contact = closestPoints(shape, pose, other, otherPose);
                          if (!contact || -contact->distance <= deepest) return;
                          deepest = -contact->distance;
                          push = toGlm(contact->normal * deepest);
                      });
    if (deepest <= 0) return std::nullopt;
    return push;
}

} // namespace engine::physics_detail
