#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <optional>

class btBroadphaseInterface;
class btCollisionObject;
class btConvexShape;
class btTransform;

namespace engine::physics_detail {

struct BlockingHit {
    float fraction;
    glm::vec3 point;
    glm::vec3 normal; // from the surface towards the moving shape
    const btCollisionObject* object;
};

// The first surface a convex shape moving from `from` to `to` runs into, among the objects
// `accepts` lets through; surfaces it slides along or leaves are passed by. A lighter cast
// than Bullet's world sweep, made for movers that sweep every frame.
std::optional<BlockingHit> sweepBlocking(btBroadphaseInterface& broadphase, const btConvexShape& shape,
                                         const btTransform& from, const btTransform& to,
                                         const std::function<bool(const btCollisionObject*)>& accepts);

} // namespace engine::physics_detail
