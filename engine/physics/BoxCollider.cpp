#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"

#include <btBulletCollisionCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::makeShape() {
    auto box = std::make_unique<btBoxShape>(physics_detail::toBt(glm::max(glm::abs(size) * 0.5f, glm::vec3(1e-4f))));
    box->setMargin(0.0f); // sharp edges: a cast that clears an edge by a hair misses it
    return box;
}

} // namespace engine
