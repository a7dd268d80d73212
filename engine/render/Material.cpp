/*
 * Hands out material ids from one atomic counter and answers property lookups, where a missing
 * name gives back the caller's fallback and adds nothing to the maps.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace engine::render {

namespace {
std::atomic<std::uint64_t> nextMaterialId{1};
} // namespace

Material::Material(std::string shader) : shader_(std::move(shader)), id_(nextMaterialId++) {}

glm::vec4 Material::color(const std::string& name, const glm::vec4& fallback) const {
    const auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

float Material::getFloat(const std::string& name, float fallback) const {
    const auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

} // namespace engine::render
