#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>

namespace engine::ui {

// An axis-aligned rectangle: lower-left corner and size, y up.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    bool overlaps(const Rect& o) const {
        return min.x < o.min.x + o.size.x && o.min.x < min.x + size.x && min.y < o.min.y + o.size.y && o.min.y < min.y + size.y;
    }
    Rect intersect(const Rect& o) const {
        const glm::vec2 lo = glm::max(min, o.min);
        const glm::vec2 hi = glm::min(max(), o.max());
        return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
    }
    static Rect fromCorners(glm::vec2 lo, glm::vec2 hi) { return {lo, hi - lo}; }
};

// 2D affine maps kept as 3x3 matrices acting on (x, y, 1).
inline glm::vec2 applyAffine(const glm::mat3& m, glm::vec2 p) {
    const glm::vec3 r = m * glm::vec3(p, 1.0f);
    return {r.x, r.y};
}

} // namespace engine::ui
