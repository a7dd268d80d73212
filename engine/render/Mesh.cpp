/*
 * Edits triangle meshes held in memory and measures their bounds. Each editing method here ends in
 * changed(), which raises the version; boundingSphere() compares that number with the one it last
 * measured and scans the vertices again only when they differ. Code that writes the public arrays
 * directly has to call changed() itself, or the old bounds are returned.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace engine::render {

namespace {
std::atomic<std::uint64_t> nextMeshId{1};
} // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(nextMeshId++) {}

const Mesh::BoundingSphere& Mesh::boundingSphere() const {
    // boundsVersion_ starts at the largest 64-bit value and version_ at 0, so the first call
    // measures even a mesh never marked as changed.
    if (boundsVersion_ == version_) return bounds_;
    boundsVersion_ = version_;
    bounds_ = {};
    if (vertices.empty()) return bounds_;
    // The box's centre is close enough to the smallest sphere's for culling.
    glm::vec3 low = vertices.front().position;
    glm::vec3 high = low;
    for (const Vertex& v : vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    bounds_.center = (low + high) * 0.5f;
    bounds_.low = low;
    bounds_.high = high;
    for (const Vertex& v : vertices) bounds_.radius = std::max(bounds_.radius, glm::distance(bounds_.center, v.position));
    return bounds_;
}

void Mesh::recalculateNormals() {
    for (Vertex& v : vertices) v.normal = glm::vec3(0.0f);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vertex& a = vertices[indices[i]];
        Vertex& b = vertices[indices[i + 1]];
        Vertex& c = vertices[indices[i + 2]];
        // The cross product is as long as twice the triangle's area, so adding it unnormalised is
        // what gives larger triangles more weight.
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (Vertex& v : vertices) {
        const float len = glm::length(v.normal);
        // A vertex that no triangle uses, or whose triangles have no area, sums to zero; it points
        // up instead of dividing by zero.
        v.normal = len > 0 ? v.normal / len : glm::vec3(0, 1, 0);
    }
    changed();
}

void Mesh::makeFlatShaded() {
    std::vector<Vertex> flat;
    flat.reserve(indices.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vertex a = vertices[indices[i]];
        Vertex b = vertices[indices[i + 1]];
        Vertex c = vertices[indices[i + 2]];
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        const float len = glm::length(n);
        const glm::vec3 normal = len > 0 ? n / len : glm::vec3(0, 1, 0);
        a.normal = b.normal = c.normal = normal;
        flat.push_back(a);
        flat.push_back(b);
        flat.push_back(c);
    }
    vertices = std::move(flat);
    // Every corner is now its own vertex, so index i is simply vertex i: a cube with 8 shared
    // corners and 36 indices ends with 36 vertices.
    indices.resize(vertices.size());
    for (std::uint32_t i = 0; i < indices.size(); ++i) indices[i] = i;
    changed();
}

void Mesh::setColor(const glm::vec4& color) {
    for (Vertex& v : vertices) v.color = color;
    changed();
}

void Mesh::append(const Mesh& other, const glm::mat4& placement) {
    // Taken before any vertex is added, to shift the other mesh's indices: with 24 vertices
    // already here, its index 5 becomes 29.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (Vertex v : other.vertices) {
        v.position = glm::vec3(placement * glm::vec4(v.position, 1.0f));
        v.normal = glm::normalize(normalMatrix * v.normal);
        vertices.push_back(v);
    }
    for (std::uint32_t index : other.indices) indices.push_back(base + index);
    changed();
}

} // namespace engine::render
