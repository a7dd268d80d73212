#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"

#include <btBulletCollisionCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::makeShape() {
    return std::make_unique<btBoxShape>(physics_detail::toBt(glm::max(glm::abs(size) * 0.5f, glm::vec3(1e-4f))));
}

} // namespace engine
