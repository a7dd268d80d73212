/*
 * Keeps a grid of heights, builds a full mesh and a coarser distant one from it, and answers
 * height queries from the heights themselves. `setHeights` stores the new grid first, since the
 * far mesh and the queries read the stored members. Heights are row-major: column x of row z sits
 * at z * columns + x. Both meshes get the same anchor shift, and the queries apply the matching
 * offset to their coordinates.
 */
#include "engine/render/Terrain.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshKit.h"

#include <cmath>

namespace engine::render {

void Terrain::setHeights(std::vector<float> heights, int columns, const glm::vec2& size, const Colorizer& colorAt) {
    // Compared before the members are overwritten. The vertex count is checked too, because the
    // loop below writes one mesh vertex for each height.
    const bool sameGrid = mesh && columns == columns_ && size == size_ && heights.size() == heights_.size() &&
                          mesh->vertices.size() == heights.size();
    heights_ = std::move(heights);
    columns_ = columns;
    size_ = size;
    const glm::vec3 shift = anchor == Anchor::Corner ? glm::vec3(size.x * 0.5f, 0, size.y * 0.5f) : glm::vec3(0.0f);
    buildFarMesh(shift, colorAt);
    if (!sameGrid) {
        mesh = MeshKit::heightfield(heights_, columns_, size_, colorAt);
        for (Vertex& v : mesh->vertices) v.position += shift;
        mesh->changed();
        return;
    }
    // Only Y changes; X and Z already hold the grid and its shift, and the shift has no Y part.
    for (std::size_t i = 0; i < heights_.size(); ++i) mesh->vertices[i].position.y = heights_[i];
    mesh->recalculateNormals();
    // Colours come last because the colorizer reads the fresh normals.
    for (Vertex& v : mesh->vertices) v.color = colorAt(v.position.y, v.normal);
    mesh->changed();
}

// Only a grid whose cells the stride divides gets one: the coarse corners are then corners
// of the full grid, and the two meet along the border at every stride-th vertex.
void Terrain::buildFarMesh(const glm::vec3& shift, const Colorizer& colorAt) {
    constexpr float kSkirtDepth = 4.0f;
    const int rowCount = rows();
    // With a stride of 4, 33 columns pass (32 divides by 4) and 32 do not. Five columns would
    // leave a single coarse cell across, so they get no far mesh either.
    if (columns_ < 2 || rowCount < 2 || (columns_ - 1) % kFarStride != 0 || (rowCount - 1) % kFarStride != 0 ||
        columns_ == kFarStride + 1) {
        farMesh.reset();
        return;
    }
    // 33 columns become 32 / 4 + 1 = 9, taken from columns 0, 4, 8 and so on up to 32.
    const int coarseColumns = (columns_ - 1) / kFarStride + 1;
    const int coarseRows = (rowCount - 1) / kFarStride + 1;
    std::vector<float> coarse;
    coarse.reserve(static_cast<std::size_t>(coarseColumns) * coarseRows);
    for (int r = 0; r < rowCount; r += kFarStride) {
        for (int c = 0; c < columns_; c += kFarStride) coarse.push_back(heights_[static_cast<std::size_t>(r) * columns_ + c]);
    }
    MeshPtr far = MeshKit::heightfield(coarse, coarseColumns, size_, colorAt);
    // The border walked once round, each vertex with a copy hung below it.
    std::vector<std::uint32_t> border;
    // The walk ends on the vertex it began with, which closes the skirt. A 3 x 3 coarse grid gives
    // 0, 1, 2, 5, 8, 7, 6, 3, 0.
    for (int c = 0; c < coarseColumns; ++c) border.push_back(static_cast<std::uint32_t>(c));
    for (int r = 1; r < coarseRows; ++r) border.push_back(static_cast<std::uint32_t>(r * coarseColumns + coarseColumns - 1));
    for (int c = coarseColumns - 2; c >= 0; --c) border.push_back(static_cast<std::uint32_t>((coarseRows - 1) * coarseColumns + c));
    for (int r = coarseRows - 2; r >= 0; --r) border.push_back(static_cast<std::uint32_t>(r * coarseColumns));
    const auto firstHung = static_cast<std::uint32_t>(far->vertices.size());
    for (const std::uint32_t i : border) {
        Vertex hung = far->vertices[i];
        hung.position.y -= kSkirtDepth;
        far->vertices.push_back(hung);
    }
    for (std::size_t k = 0; k + 1 < border.size(); ++k) {
        const auto below = static_cast<std::uint32_t>(firstHung + k);
        // Two triangles fill the quad between a border edge and its hung copy; `below + 1` is the
        // copy of `border[k + 1]`, since copies were added in border order.
        far->indices.insert(far->indices.end(), {border[k], border[k + 1], below + 1, border[k], below + 1, below});
    }
    for (Vertex& v : far->vertices) v.position += shift;
    far->changed();
    farMesh = std::move(far);
}

std::optional<float> Terrain::heightAt(float worldX, float worldZ) const {
    if (columns_ < 2 || rows() < 2) return std::nullopt;
    const glm::vec3 local = transform().inverseTransformPoint({worldX, 0, worldZ});
    const float centred = anchor == Anchor::Corner ? 0.0f : 0.5f;
    // Position in grid cells: on a centred tile 100 wide with 11 columns, local x 12 gives (0.12 +
    // 0.5) * 10 = 6.2, so cell 6 and fraction 0.2.
    const float gx = (local.x / size_.x + centred) * static_cast<float>(columns_ - 1);
    const float gz = (local.z / size_.y + centred) * static_cast<float>(rows() - 1);
    if (gx < 0 || gz < 0 || gx > columns_ - 1 || gz > rows() - 1) return std::nullopt;
    // A point exactly on the far edge would start a cell past the grid; it uses the last cell with
    // fraction 1 instead.
    const int x0 = std::min(static_cast<int>(gx), columns_ - 2);
    const int z0 = std::min(static_cast<int>(gz), rows() - 2);
    const float fx = gx - x0;
    const float fz = gz - z0;
    const auto h = [this](int x, int z) { return heights_[static_cast<std::size_t>(z) * columns_ + x]; };
    const float near = glm::mix(h(x0, z0), h(x0 + 1, z0), fx);
    const float far = glm::mix(h(x0, z0 + 1), h(x0 + 1, z0 + 1), fx);
    return glm::mix(near, far, fz);
}

std::optional<float> Terrain::groundAt(float worldX, float worldZ) const {
    const auto local = heightAt(worldX, worldZ);
    if (!local) return std::nullopt;
    // Applies only the object's vertical position and scale, so it suits a tile that is not
    // tilted.
    return transform().position().y + *local * transform().lossyScale().y;
}

std::vector<Terrain*> Terrain::all() {
    if (!Engine::exists()) return {};
    return Engine::current().world().findComponents<Terrain>(true);
}

} // namespace engine::render
