#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

// The convex hull of a point cloud in local space (a mesh's vertices, say). Its shape keeps
// only the points that can be the farthest out along some direction, so a mesh's repeats
// and inner vertices cost its contacts and casts nothing.
class ConvexHullCollider : public Collider {
public:
    ConvexHullCollider() = default;
    explicit ConvexHullCollider(std::vector<glm::vec3> points) : points(std::move(points)) {}

    std::vector<glm::vec3> points;

protected:
    std::unique_ptr<btCollisionShape> makeShape() override;
};

} // namespace engine
