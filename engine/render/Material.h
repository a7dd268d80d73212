#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>

namespace engine::render {

// What a surface looks like: a shader by name ("Specular", "FX/Water", "Unlit") and its named
// colour and number properties ("_Color", "_RefrColor", "_HorizonColor", "_Glossiness",
// "_FlatShading": 1 lights each triangle flat from its own slope, for large faceted meshes).
// Shared by every renderer that uses it, so one change tints them all.
class Material {
public:
    explicit Material(std::string shader);

    const std::string& shader() const { return shader_; }
    void setShader(std::string shader) { shader_ = std::move(shader); }
    std::uint64_t id() const { return id_; }

    void setColor(const std::string& name, const glm::vec4& color) { colors_[name] = color; }
    glm::vec4 color(const std::string& name, const glm::vec4& fallback = glm::vec4(1.0f)) const;
    bool hasColor(const std::string& name) const { return colors_.count(name) > 0; }
    const std::map<std::string, glm::vec4>& colors() const { return colors_; }

    void setFloat(const std::string& name, float value) { floats_[name] = value; }
    float getFloat(const std::string& name, float fallback = 0.0f) const;

    // Drawn after opaque surfaces, blended.
    bool transparent = false;

private:
    std::string shader_;
    std::uint64_t id_;
    std::map<std::string, glm::vec4> colors_;
    std::map<std::string, float> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr makeMaterial(std::string shader) { return std::make_shared<Material>(std::move(shader)); }

} // namespace engine::render
