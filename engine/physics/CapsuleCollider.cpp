/*
 * Makes the capsule's Bullet shape and keeps its scale uniform.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape() {
    const float r = std::max(radius, 1e-4f);
    // Bullet wants the length without caps: radius 0.5 and height 2 give 1.
    return std::make_unique<btCapsuleShape>(r, std::max(height - 2.0f * r, 0.0f));
}

glm::vec3 CapsuleCollider::shapeScale(const glm::vec3& lossyScale) const { return uniformScale(lossyScale); }

} // namespace engine
