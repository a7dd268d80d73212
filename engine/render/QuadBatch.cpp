/*
 * Gathers triangles into one vertex list, cut into runs by texture. Each add calls startRun()
 * first, so the last run exists and has the right texture before its count grows.
 */
#include "engine/render/QuadBatch.h"

namespace engine::render {

void QuadBatch::startRun(const TexturePtr& texture) {
    // Only the last run is compared, because joining an earlier one would change the drawing
    // order: textures A, A, B, A make three runs.
    if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, vertices_.size(), 0});
}

void QuadBatch::add(const TexturePtr& texture, const QuadVertex& a, const QuadVertex& b, const QuadVertex& c, const QuadVertex& d) {
    startRun(texture);
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    runs_.back().vertexCount += 6;
}

void QuadBatch::addTriangle(const TexturePtr& texture, const QuadVertex& a, const QuadVertex& b, const QuadVertex& c) {
    startRun(texture);
    vertices_.insert(vertices_.end(), {a, b, c});
    runs_.back().vertexCount += 3;
}

void QuadBatch::addRect(const TexturePtr& texture, const glm::vec2& min, const glm::vec2& max, const glm::vec4& color) {
    add(texture, {min, {0, 0}, color}, {{max.x, min.y}, {1, 0}, color}, {max, {1, 1}, color}, {{min.x, max.y}, {0, 1}, color});
}

void QuadBatch::clear() {
    vertices_.clear();
    runs_.clear();
}

} // namespace engine::render
