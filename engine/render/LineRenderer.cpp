/*
 * Builds a ribbon as separate quads, each widened at right angles to its segment and to the view,
 * and appends them to whatever the mesh already holds.
 */
#include "engine/render/LineRenderer.h"

namespace engine::render {

void LineRenderer::appendRibbon(const glm::vec3& cameraPosition, Mesh& out) const {
    const int segments = segmentCount();
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 a = points[static_cast<std::size_t>(i)];
        const glm::vec3 b = points[static_cast<std::size_t>(i) + 1];
        // Width and colour run by segment number, not by length: with four segments, the middle
        // point gets 0.5.
        const float ta = static_cast<float>(i) / segments;
        const float tb = static_cast<float>(i + 1) / segments;
        const glm::vec3 along = b - a;
        glm::vec3 side = glm::cross(along, cameraPosition - (a + b) * 0.5f);
        const float len = glm::length(side);
        // A segment of no length, or one pointing straight at the camera, has no sideways
        // direction, so world up stands in.
        side = len > 1e-6f ? side / len : glm::vec3(0, 1, 0);
        const glm::vec3 normal = glm::normalize(glm::cross(side, along) + glm::vec3(1e-6f));
        const glm::vec3 sa = side * (glm::mix(startWidth, endWidth, ta) * 0.5f);
        const glm::vec3 sb = side * (glm::mix(startWidth, endWidth, tb) * 0.5f);
        const glm::vec4 ca = glm::mix(startColor, endColor, ta);
        const glm::vec4 cb = glm::mix(startColor, endColor, tb);
        // Starting from the current vertex count lets several lines share one mesh: the second
        // quad in an empty mesh uses 4, 5, 6 and 4, 6, 7.
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        out.vertices.push_back({a - sa, normal, ca});
        out.vertices.push_back({a + sa, normal, ca});
        out.vertices.push_back({b + sb, normal, cb});
        out.vertices.push_back({b - sb, normal, cb});
        out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

} // namespace engine::render
