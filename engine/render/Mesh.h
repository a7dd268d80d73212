#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

// One corner of a triangle. Models are coloured per vertex, so a mesh needs no texture.
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
};

// Indexed triangles. Streams beyond position, normal and colour (bone weights for skinned
// meshes) belong in separate arrays beside these, so plain meshes stay as they are.
class Mesh {
public:
    explicit Mesh(std::string name = {});

    const std::string& name() const { return name_; }
    std::uint64_t id() const { return id_; }
    // Bumped by every edit so that GPU copies know to re-upload.
    std::uint64_t version() const { return version_; }

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    // Call after editing the arrays.
    void changed() { ++version_; }
    std::size_t triangleCount() const { return indices.size() / 3; }
    // Smooth normals from the triangles (area-weighted).
    void recalculateNormals();
    // Splits shared corners so each triangle is lit flat: the low-poly look.
    void makeFlatShaded();
    void setColor(const glm::vec4& color);
    // Appends another mesh's triangles, transformed by `placement`.
    void append(const Mesh& other, const glm::mat4& placement = glm::mat4(1.0f));

    // A sphere round every vertex, in the mesh's own space; worked out again after changed().
    struct BoundingSphere {
        glm::vec3 center{0.0f};
        float radius = 0.0f;
        glm::vec3 low{0.0f}; // the box round every vertex it was centred on
        glm::vec3 high{0.0f};
    };
    const BoundingSphere& boundingSphere() const;

private:
    std::string name_;
    std::uint64_t id_;
    std::uint64_t version_ = 0;
    mutable BoundingSphere bounds_;
    mutable std::uint64_t boundsVersion_ = ~std::uint64_t{0};
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace engine::render
