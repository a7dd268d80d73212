/*
 * Finds the first surface that stops a convex shape moving in a straight line. sweepBlocking takes
 * the objects whose broad-phase bounds meet the swept bounds and drops those the filter refuses.
 * It hands convex shapes straight to one Sweeper, and concave ones triangle by triangle through
 * TriangleFeeder. The Sweeper is the only state they share: it carries the nearest accepted hit
 * from one cast to the next, so candidates may come in any order.
 */
#include "engine/physics/ConvexSweep.h"

#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btSubSimplexConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>

#include <vector>

namespace engine::physics_detail {

namespace {

// How far back along the motion the normal is measured, so the shapes are apart.
constexpr btScalar kNormalProbeBack = 1e-3f;

// Only gathers objects while the broad phase walks its bounds; filtering and casting wait until
// the walk is over.
struct Candidates final : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

class Sweeper {
public:
    Sweeper(const btConvexShape& shape, const btTransform& from, const btTransform& to)
        : shape_(shape), from_(from), to_(to), motion_(to.getOrigin() - from.getOrigin()) {}

    // Casts against one convex shape in world pose `pose`; keeps it when it is the
    // nearest blocking hit so far.
    void cast(const btConvexShape& other, const btTransform& pose, const btCollisionObject* object) {
        btVoronoiSimplexSolver simplex;
        btSubsimplexConvexCast caster(&shape_, &other, &simplex);
        btConvexCast::CastResult result;
        if (!caster.calcTimeOfImpact(from_, to_, pose, pose, result)) return;
        // The fraction runs from 0 at `from` to 1 at `to`.
        const btScalar fraction = std::max<btScalar>(result.m_fraction, 0);
        // Tested before surfaceAt, so a farther candidate costs no closest-point query. On equal
        // fractions the earlier hit stays.
        if (best_ && fraction >= best_->fraction) return;
        const auto contact = surfaceAt(other, pose, fraction);
        if (!contact) return;
        const auto& [point, normal] = *contact;
        // The normal points towards the moving shape, so only a negative dot product means moving
        // into the surface. Falling by (0, -2, 0) onto a floor with normal (0, 1, 0) gives -2 and
        // blocks; sliding by (3, 0, 0) gives 0 and does not. A rejected contact leaves best_
        // alone, so it can't hide a blocking one farther on.
        if (normal.dot(motion_) >= 0) return; // sliding along or moving away
        best_ = BlockingHit{static_cast<float>(fraction), toGlm(point), toGlm(normal), object};
    }

    const std::optional<BlockingHit>& best() const { return best_; }

private:
    // Closest points just before the hit: the surface point and its outward normal.
    std::optional<std::pair<btVector3, btVector3>> surfaceAt(const btConvexShape& other, const btTransform& pose,
                                                             btScalar fraction) const {
        const btScalar length = motion_.length();
        // Turns the probe distance into a fraction of the motion. For a motion 2 long hit at 0.5,
        // that is 0.5 - 0.001 / 2 = 0.4995. A hit nearer the start than the probe distance is
        // measured at the start itself, and a zero motion avoids the division.
        const btScalar back = length > 0 ? std::max<btScalar>(0, fraction - kNormalProbeBack / length) : 0;
        btTransform at = from_;
        at.setOrigin(from_.getOrigin() + motion_ * back);
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver penetration;
        btGjkPairDetector detector(&shape_, &other, &simplex, &penetration);
        btGjkPairDetector::ClosestPointInput input;
        // The moving shape must be A and the surface B: the detector reports its normal on B,
        // pointing towards A. Swapped, the sign test in cast would turn away the surfaces that
        // block.
        input.m_transformA = at;
        input.m_transformB = pose;
        btPointCollector closest;
        detector.getClosestPoints(input, closest, nullptr);
        // A normal of almost no length can't be normalized, so such a contact counts as none.
        if (!closest.m_hasResult || closest.m_normalOnBInWorld.length2() < 1e-12f) return std::nullopt;
        return std::make_pair(closest.m_pointInWorld, closest.m_normalOnBInWorld.normalized());
    }

    const btConvexShape& shape_;
    btTransform from_;
    btTransform to_;
    btVector3 motion_;
    std::optional<BlockingHit> best_;
};

// Feeds the triangles of a concave shape (a heightfield) within the swept bounds to the
// sweeper, as world-space triangles.
struct TriangleFeeder final : btTriangleCallback {
    TriangleFeeder(Sweeper& sweeper, const btTransform& pose, const btCollisionObject* object)
        : sweeper(sweeper), pose(pose), object(object) {}
    void processTriangle(btVector3* triangle, int, int) override {
        // Triangles arrive in the concave shape's own space. Their corners are moved to world
        // space here, which is why the cast gets an identity pose. The triangle lives only for
        // this call; a hit keeps the owning object, not the shape.
        btTriangleShape shape(pose * triangle[0], pose * triangle[1], pose * triangle[2]);
        sweeper.cast(shape, btTransform::getIdentity(), object);
    }
    Sweeper& sweeper;
    btTransform pose;
    const btCollisionObject* object;
};

} // namespace

std::optional<BlockingHit> sweepBlocking(btBroadphaseInterface& broadphase, const btConvexShape& shape,
                                         const btTransform& from, const btTransform& to,
                                         const std::function<bool(const btCollisionObject*)>& accepts) {
    btVector3 lo, hi, lo2, hi2;
    shape.getAabb(from, lo, hi);
    shape.getAabb(to, lo2, hi2);
    // The union of the bounds at both ends also covers everything between them when the shape only
    // translates.
    lo.setMin(lo2);
    hi.setMax(hi2);
    Candidates candidates;
    broadphase.aabbTest(lo, hi, candidates);

    Sweeper sweeper(shape, from, to);
    for (const btCollisionObject* object : candidates.objects) {
        if (!accepts(object)) continue;
        const btCollisionShape* other = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (other->isConvex()) {
            sweeper.cast(*static_cast<const btConvexShape*>(other), pose, object);
        } else if (other->isConcave()) {
            // The swept bounds in the shape's own space.
            const btTransform toLocal = pose.inverse();
            // Starts inside out, so the first corner sets both limits.
            btVector3 localLo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
            btVector3 localHi = -localLo;
            // Each bit of `corner` picks the high or low side of one axis: 5 (binary 101) takes
            // hi.x, lo.y and hi.z. Under rotation any corner may become the extreme one, so all
            // eight are transformed.
            for (int corner = 0; corner < 8; ++corner) {
                const btVector3 p(corner & 1 ? hi.x() : lo.x(), corner & 2 ? hi.y() : lo.y(), corner & 4 ? hi.z() : lo.z());
                const btVector3 local = toLocal * p;
                localLo.setMin(local);
                localHi.setMax(local);
            }
            TriangleFeeder feeder(sweeper, pose, object);
            static_cast<const btConcaveShape*>(other)->processAllTriangles(&feeder, localLo, localHi);
        }
    }
    return sweeper.best();
}

} // namespace engine::physics_detail
