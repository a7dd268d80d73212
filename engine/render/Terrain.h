#pragma once

#include "engine/render/MeshRenderer.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::render {

// A terrain tile: a heightfield of `columns` x rows heights over `size` in XZ, centred on
// its object (or starting at it, with `anchor` Corner), drawn as its own mesh.
// `materialPath` names the terrain material it was authored with; `drawFoliage` is the
// switch for grass and plants placed on it.
class Terrain : public MeshRenderer {
public:
    using Colorizer = std::function<glm::vec4(float height, const glm::vec3& normal)>;

    // From this far off the tile shows a grid of every fourth height, with a skirt hanging
    // from its border to hide the seam with a neighbour drawn in full.
    static constexpr float kFarDistance = 60.0f;
    static constexpr int kFarStride = 4;
    Terrain() { farDistance = kFarDistance; }

    enum class Anchor { Centre, Corner };

    std::string materialPath;
    bool drawFoliage = true;
    Anchor anchor = Anchor::Centre;

    // Heights of the same grid as before are written into the existing mesh, so a tile that
    // is given new ground keeps its GPU buffers.
    void setHeights(std::vector<float> heights, int columns, const glm::vec2& size, const Colorizer& colorAt);
    // Local height under a world point (bilinear), or nothing outside the tile.
    std::optional<float> heightAt(float worldX, float worldZ) const;
    // The world height of the ground under a point, or nothing outside the tile.
    std::optional<float> groundAt(float worldX, float worldZ) const;

    int columns() const { return columns_; }
    int rows() const { return columns_ > 0 ? static_cast<int>(heights_.size()) / columns_ : 0; }
    const glm::vec2& size() const { return size_; }

    // Every terrain of the running engine, in creation order.
    static std::vector<Terrain*> all();

private:
    void buildFarMesh(const glm::vec3& shift, const Colorizer& colorAt);

    std::vector<float> heights_;
    int columns_ = 0;
    glm::vec2 size_{0.0f};
};

} // namespace engine::render
