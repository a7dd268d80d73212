#include "engine/physics/ConvexHullCollider.h"

#include "engine/physics/BulletMath.h"

#include <LinearMath/btConvexHullComputer.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

// How far inside every face of the hull a point must lie to be left out, as a share of the
// cloud's size: far beyond the rounding of the hull's own arithmetic.
constexpr double kInsideShare = 1e-4;

using Plane = std::array<double, 4>; // outward normal and offset

// The planes of the hull's faces, each through the farthest input point along its normal.
std::vector<Plane> facePlanes(const std::vector<glm::vec3>& points, const btConvexHullComputer& hull) {
    std::vector<Plane> planes;
    for (int f = 0; f < hull.faces.size(); ++f) {
        // Newell's normal of the face's loop, from the input points its corners are.
        double n[3] = {0, 0, 0};
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* edge = first;
        do {
            const glm::vec3& a = points[static_cast<std::size_t>(hull.original_vertex_index[edge->getSourceVertex()])];
            const glm::vec3& b = points[static_cast<std::size_t>(hull.original_vertex_index[edge->getTargetVertex()])];
            n[0] += (static_cast<double>(a.y) - b.y) * (static_cast<double>(a.z) + b.z);
            n[1] += (static_cast<double>(a.z) - b.z) * (static_cast<double>(a.x) + b.x);
            n[2] += (static_cast<double>(a.x) - b.x) * (static_cast<double>(a.y) + b.y);
            edge = edge->getNextEdgeOfFace();
        } while (edge != first);
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (!(length > 0)) continue;
        Plane plane{n[0] / length, n[1] / length, n[2] / length, -HUGE_VAL};
        for (const glm::vec3& p : points) plane[3] = std::max(plane[3], plane[0] * p.x + plane[1] * p.y + plane[2] * p.z);
        planes.push_back(plane);
    }
    return planes;
}

// The points that can be the farthest out along some direction, in their first order: the
// same answer to every query of the shape, from a fraction of a mesh's vertices (its
// repeats, and the many well inside its hull, never are). The first point always stays, as
// the answer to a direction of zero.
std::vector<glm::vec3> outerPoints(const std::vector<glm::vec3>& points) {
    std::vector<glm::vec3> kept;
    btConvexHullComputer hull;
    if (points.size() < 8 || hull.compute(&points[0].x, sizeof(glm::vec3), static_cast<int>(points.size()), 0, 0) < 0 ||
        hull.faces.size() < 4) {
        return points;
    }
    const std::vector<Plane> planes = facePlanes(points, hull);
    glm::vec3 lo = points[0];
    glm::vec3 hi = points[0];
    for (const glm::vec3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const double margin = kInsideShare * static_cast<double>(glm::length(hi - lo));
    // Bit for bit, so a -0 is no repeat of a 0.
    const auto key = [](const glm::vec3& p) {
        return std::array<std::uint32_t, 3>{std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y),
                                            std::bit_cast<std::uint32_t>(p.z)};
    };
    std::set<std::array<std::uint32_t, 3>> seen;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3& p = points[i];
        const bool inside = std::all_of(planes.begin(), planes.end(), [&](const Plane& q) {
            return q[0] * p.x + q[1] * p.y + q[2] * p.z < q[3] - margin;
        });
        if ((inside && i > 0) || !seen.insert(key(p)).second) continue;
        kept.push_back(p);
    }
    return kept;
}

// outerPoints, worked out once per distinct cloud: the fish of a kind all bring their one
// mesh's vertices, and the hull costs far more than the lookup. A pure function's answers,
// so one store serves every engine; it starts afresh past a few dozen clouds.
const std::vector<glm::vec3>& rememberedOuterPoints(const std::vector<glm::vec3>& points) {
    static std::unordered_map<std::string, std::vector<glm::vec3>> known;
    constexpr std::size_t kMostClouds = 64;
    std::string key(reinterpret_cast<const char*>(points.data()), points.size() * sizeof(glm::vec3));
    if (const auto found = known.find(key); found != known.end()) return found->second;
    if (known.size() >= kMostClouds) known.clear();
    return known.emplace(std::move(key), outerPoints(points)).first->second;
}

} // namespace

std::unique_ptr<btCollisionShape> ConvexHullCollider::makeShape() {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const glm::vec3& p : rememberedOuterPoints(points)) hull->addPoint(physics_detail::toBt(p), false);
    if (points.empty()) hull->addPoint(btVector3(0, 0, 0), false); // points still to come
    hull->recalcLocalAabb();
    hull->setMargin(0.0f);
    return hull;
}

} // namespace engine
