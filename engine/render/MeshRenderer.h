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
    // A coarser model of the same thing, drawn instead of `mesh` while the camera is more
    // than `farDistance` from the mesh's bounding box; none by default. One without
    // triangles leaves the renderer out from that far.
    MeshPtr farMesh;
    float farDistance = 0;
    // Leaves the renderer out while the camera is more than `distance` from it.
    void hideBeyond(float distance) {
        static const MeshPtr nothing = std::make_shared<Mesh>("nothing");
        farMesh = nothing;
        farDistance = distance;
    }
};

} // namespace engine::render
