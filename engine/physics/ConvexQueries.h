#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <vector>

class btBroadphaseInterface;
class btCollisionObject;
class btConvexShape;
class btTransform;

namespace engine::physics_detail {

// Light queries of one convex shape against the world, for movers that ask every frame:
// each looks only at the objects the broad phase finds near, and at the triangles of
// concave shapes (heightfields) within those bounds.
using ObjectFilter = std::function<bool(const btCollisionObject*)>;

struct BlockingHit {
    float fraction;
    glm::vec3 point;
    glm::vec3 normal; // from the surface towards the moving shape
    const btCollisionObject* object;
};

// The first surface the shape, moving from `from` to `to`, runs into; surfaces it slides
// along or leaves are passed by.
std::optional<BlockingHit> sweepBlocking(btBroadphaseInterface& broadphase, const btConvexShape& shape,
                                         const btTransform& from, const btTransform& to, const ObjectFilter& accepts);

// Everything the shape touches on its way, the first touch of each object; or only the
// nearest touch of all.
std::vector<BlockingHit> sweepAll(btBroadphaseInterface& broadphase, const btConvexShape& shape, const btTransform& from,
                                  const btTransform& to, const ObjectFilter& accepts, bool nearestOnly = false);

// The move that takes the shape out of its deepest overlap, if it overlaps anything.
std::optional<glm::vec3> deepestPushOut(btBroadphaseInterface& broadphase, const btConvexShape& shape,
                                        const btTransform& pose, const ObjectFilter& accepts);

} // namespace engine::physics_detail
