#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine::render {

// A strip through world points (the harpoon line, light shafts), drawn as a flat ribbon
// turned toward the camera, its width and colour running from start to end.
class LineRenderer : public Component {
public:
    std::vector<glm::vec3> points;
    float startWidth = 0.05f;
    float endWidth = 0.05f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    MaterialPtr material; // "Unlit" when absent

    int segmentCount() const { return points.size() < 2 ? 0 : static_cast<int>(points.size()) - 1; }
    // One quad (two triangles) a segment, seen from `cameraPosition`.
    void appendRibbon(const glm::vec3& cameraPosition, Mesh& out) const;
};

} // namespace engine::render
