#include "engine/physics/ConvexHullCollider.h"

#include "engine/physics/BulletMath.h"

#include <btBulletCollisionCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> ConvexHullCollider::makeShape() {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const glm::vec3& p : points) hull->addPoint(physics_detail::toBt(p), false);
    if (points.empty()) hull->addPoint(btVector3(0, 0, 0), false); // points still to come
    hull->recalcLocalAabb();
    hull->setMargin(0.0f);
    return hull;
}

} // namespace engine
