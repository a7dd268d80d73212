/*
 * Builds the Bullet sphere at its local radius and reports the object's scale separately, through
 * shapeScale().
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

glm::vec3 uniformScale(const glm::vec3& lossyScale) {
    // Mirrored axes count by size: a scale of (-3, 1, 2) gives 3 on each axis.
    const glm::vec3 a = glm::abs(lossyScale);
    return glm::vec3(std::max({a.x, a.y, a.z}));
}

float SphereCollider::worldRadius() const { return radius * uniformScale(transform().lossyScale()).x; }

std::unique_ptr<btCollisionShape> SphereCollider::makeShape() {
    return std::make_unique<btSphereShape>(std::max(radius, 1e-4f));
}

glm::vec3 SphereCollider::shapeScale(const glm::vec3& lossyScale) const { return uniformScale(lossyScale); }

} // namespace engine
