#pragma once

#include "engine/ui/Geometry.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

namespace engine::ui {

// Which atlas a batch samples. Sprites is RGBA (plain fills use its white box); Glyphs is
// an alpha-only texture whose value multiplies the vertex colour's alpha.
enum class UiTexture : std::uint8_t { Sprites, Glyphs };

struct UiVertex {
    glm::vec2 position; // screen pixels, origin bottom-left (world canvases: canvas units)
    glm::vec2 uv;
    glm::vec4 color; // straight (not premultiplied) alpha
};

// A run of triangles drawn with one texture.
struct UiBatch {
    UiTexture texture;
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
};

// What one canvas draws this frame: triangles in batches, in drawing order. A screen-space
// canvas draws with an orthographic projection of the screen (0..width, 0..height); a world
// canvas places its canvas units in the world through `worldMatrix`.
struct DrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;
    bool worldSpace = false;
    glm::mat4 worldMatrix{1.0f};

    void clear();
};

// Collects the elements of one canvas, each with one texture, and merges them into as few
// batches as the drawing order allows: an element may move back to join an earlier batch of
// its texture as long as it overlaps nothing drawn in between.
class DrawListBuilder {
public:
    // Starts filling `out` afresh; the builder keeps its buffers from one frame to the next.
    void begin(DrawList& out);

    // Starts an element drawn with `texture`; `toTarget` maps the element's own space to the
    // draw list's space and `clip` (in target space) cuts what lies outside it.
    void beginElement(UiTexture texture, const glm::mat3& toTarget, std::optional<Rect> clip);
    // Corners in the element's own space: lower left, upper left, upper right, lower right.
    void quad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color);
    // A convex polygon as a fan from its first point.
    void polygon(const std::vector<glm::vec2>& points, const std::vector<glm::vec2>& uvs, const glm::vec4& color);
    void endElement();
    // Writes the batches.
    void finish();

private:
    struct Element {
        UiTexture texture;
        Rect bounds;
        std::uint32_t firstIndex; // into scratch_
        std::uint32_t indexCount;
        int depth = 0;
    };

    void extendBounds(glm::vec2 p);
    bool clipQuad(glm::vec2 (&pos)[4], glm::vec2 (&uvs)[4]) const;
    void clipPolygon(std::vector<glm::vec2>& points, std::vector<glm::vec2>& uvs);
    // A convex polygon already in target space, as a fan from its first point.
    void emitPolygon(const std::vector<glm::vec2>& points, const std::vector<glm::vec2>& uvs, const glm::vec4& color);

    DrawList* out_ = nullptr;
    std::vector<Element> elements_;
    std::vector<std::uint32_t> scratch_;
    Element current_{};
    glm::mat3 toTarget_{1.0f};
    std::optional<Rect> clip_;
    std::vector<glm::vec2> clipPoints_; // scratch for clipping
    std::vector<glm::vec2> clipUvs_;
    bool boundsEmpty_ = true;
    glm::vec2 lo_{0.0f};
    glm::vec2 hi_{0.0f};
};

} // namespace engine::ui
