#include "engine/render/Terrain.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshKit.h"

#include <cmath>

namespace engine::render {

void Terrain::setHeights(std::vector<float> heights, int columns, const glm::vec2& size, const Colorizer& colorAt) {
    heights_ = std::move(heights);
    columns_ = columns;
    size_ = size;
    mesh = MeshKit::heightfield(heights_, columns_, size_, colorAt);
}

std::optional<float> Terrain::heightAt(float worldX, float worldZ) const {
    if (columns_ < 2 || rows() < 2) return std::nullopt;
    const glm::vec3 local = transform().inverseTransformPoint({worldX, 0, worldZ});
    const float gx = (local.x / size_.x + 0.5f) * static_cast<float>(columns_ - 1);
    const float gz = (local.z / size_.y + 0.5f) * static_cast<float>(rows() - 1);
    if (gx < 0 || gz < 0 || gx > columns_ - 1 || gz > rows() - 1) return std::nullopt;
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
    return transform().position().y + *local * transform().lossyScale().y;
}

std::vector<Terrain*> Terrain::all() {
    if (!Engine::exists()) return {};
    return Engine::current().world().findComponents<Terrain>(true);
}

} // namespace engine::render
