#include "engine/render/Frustum.h"

namespace engine::render {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix (glm is column-major): each plane is the w row plus or minus another.
    const glm::vec4 x{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 y{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 z{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 w{m[0][3], m[1][3], m[2][3], m[3][3]};
    planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (glm::vec4& plane : planes_) {
        const float length = glm::length(glm::vec3(plane));
        if (length > 0) plane /= length;
    }
}

bool Frustum::intersectsSphere(const glm::vec3& center, float radius) const {
    for (const glm::vec4& plane : planes_) {
        if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
    }
    return true;
}

bool Frustum::intersectsBox(const glm::vec3& min, const glm::vec3& max) const {
    for (const glm::vec4& plane : planes_) {
        // The corner furthest along the plane's normal: if even it is outside, all are.
        const glm::vec3 far{plane.x >= 0 ? max.x : min.x, plane.y >= 0 ? max.y : min.y, plane.z >= 0 ? max.z : min.z};
        if (glm::dot(glm::vec3(plane), far) + plane.w < 0) return false;
    }
    return true;
}

} // namespace engine::render
