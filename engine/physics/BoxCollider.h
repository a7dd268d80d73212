#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const glm::vec3& centre, const glm::vec3& size) : size(size) { center = centre; }

    glm::vec3 size{1.0f}; // full edge lengths in local space

protected:
    std::unique_ptr<btCollisionShape> makeShape() override;
};

} // namespace engine
