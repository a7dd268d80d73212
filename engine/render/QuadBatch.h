#pragma once

#include "engine/render/Texture.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine::render {

// A corner of a screen-space quad: pixels with the origin bottom-left, texture coordinates
// (0,0 bottom-left of the texture) and a colour the texture is multiplied by.
struct QuadVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// Textured, coloured quads drawn over the 3D scene in the order they were added, with alpha
// blending and no depth test. The interface canvas fills one each frame (through
// Renderer::overlayPass); consecutive quads with the same texture share a draw call.
class QuadBatch {
public:
    struct Run {
        TexturePtr texture; // null draws the colour alone
        std::size_t firstVertex;
        std::size_t vertexCount;
    };

    // Corners in order round the quad (bottom-left, bottom-right, top-right, top-left).
    void add(const TexturePtr& texture, const QuadVertex& a, const QuadVertex& b, const QuadVertex& c, const QuadVertex& d);
    // One triangle (an interface fill shape, a radial cut-out).
    void addTriangle(const TexturePtr& texture, const QuadVertex& a, const QuadVertex& b, const QuadVertex& c);
    // An axis-aligned rectangle with the whole texture.
    void addRect(const TexturePtr& texture, const glm::vec2& min, const glm::vec2& max, const glm::vec4& color);
    void clear();

    bool empty() const { return vertices_.empty(); }
    // Three corners a triangle, two triangles a quad.
    const std::vector<QuadVertex>& vertices() const { return vertices_; }
    const std::vector<Run>& runs() const { return runs_; }

private:
    void startRun(const TexturePtr& texture);

    std::vector<QuadVertex> vertices_;
    std::vector<Run> runs_;
};

} // namespace engine::render
