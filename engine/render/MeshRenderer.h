#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine::render {

// Draws a mesh with a material at its object's transform. Renderers sharing the same mesh
// and material are drawn together in one instanced call.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)), material(std::move(material)) {}

    MeshPtr mesh;
    MaterialPtr material;
    // Multiplies the vertex colours of this one instance.
    glm::vec4 tint{1.0f};
};

} // namespace engine::render
