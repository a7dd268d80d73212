#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Upright along the object's Y axis; `height` is end to end, caps included.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height) : radius(radius), height(height) {}

    float radius = 0.5f;
    float height = 2.0f;

protected:
    std::unique_ptr<btCollisionShape> makeShape() override;
    glm::vec3 shapeScale(const glm::vec3& lossyScale) const override;
};

} // namespace engine
