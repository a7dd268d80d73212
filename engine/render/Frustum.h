#pragma once

#include <array>
#include <glm/glm.hpp>

namespace engine::render {

// The six planes of a camera's view volume, taken from its projection times view matrix,
// facing inwards; used to leave out what the camera cannot see.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // True unless the sphere lies wholly outside one of the planes.
    bool intersectsSphere(const glm::vec3& center, float radius) const;
    // True unless the axis-aligned box lies wholly outside one of the planes.
    bool intersectsBox(const glm::vec3& min, const glm::vec3& max) const;

private:
    std::array<glm::vec4, 6> planes_; // xyz the unit normal, w the offset
};

} // namespace engine::render
