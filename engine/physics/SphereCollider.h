#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : radius(radius) {}

    float radius = 0.5f; // in local space; the world radius grows with the largest scale axis

    float worldRadius() const;

protected:
    std::unique_ptr<btCollisionShape> makeShape() override;
    glm::vec3 shapeScale(const glm::vec3& lossyScale) const override;
};

// Sphere and capsule shapes scale by the largest axis of the object's scale.
glm::vec3 uniformScale(const glm::vec3& lossyScale);

} // namespace engine
