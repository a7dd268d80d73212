#pragma once

#include "engine/render/Mesh.h"

#include <functional>
#include <vector>

namespace engine::render {

// One cross-section of a lofted body: an ellipse across X (width) and Y (height) at depth z,
// its centre lifted by `centerY`.
struct LoftRing {
    float z = 0;
    float width = 1;
    float height = 1;
    float centerY = 0;
    glm::vec4 color{1.0f};
};

// Procedural shapes for models authored in code. All are centred on the origin (the plane
// and heightfield lie in XZ at y 0), Y up, with outward normals and one colour each unless
// said otherwise; call Mesh::makeFlatShaded() for the faceted look.
namespace MeshKit {

MeshPtr box(const glm::vec3& size, const glm::vec4& color = glm::vec4(1.0f));
MeshPtr sphere(float radius, int segments, int rings, const glm::vec4& color = glm::vec4(1.0f));
// Along Y; `height` includes the two caps.
MeshPtr capsule(float radius, float height, int segments, const glm::vec4& color = glm::vec4(1.0f));
MeshPtr cylinder(float radius, float height, int segments, const glm::vec4& color = glm::vec4(1.0f));
// `cells` squares a side, facing +Y.
MeshPtr plane(const glm::vec2& size, int cells, const glm::vec4& color = glm::vec4(1.0f));
// A flat square `size` across: its middle `fineCells` cells a side are size / cells wide, as
// plane() would make them, and `outerCells` more on each side widen steadily to its edge.
MeshPtr widePlane(float size, int cells, int fineCells, int outerCells, const glm::vec4& color = glm::vec4(1.0f));
// A grid of `heights` (row-major, `columns` a row, at least 2x2) spanning `size` in XZ;
// `colorAt` colours each vertex from its height and normal.
MeshPtr heightfield(const std::vector<float>& heights, int columns, const glm::vec2& size,
                    const std::function<glm::vec4(float height, const glm::vec3& normal)>& colorAt);
// A closed body through the rings (sorted by z), `segments` corners round each: fish, divers.
MeshPtr loft(const std::vector<LoftRing>& rings, int segments);

} // namespace MeshKit

} // namespace engine::render
