#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace engine {
class SkinnedMesh;
}

namespace game {

// Bends a mesh to its armature's pose on the CPU once a frame, after the animation: the
// mesh drawn by the armature object's renderer, modelled in the skeleton's rest pose.
// Without a GPU there is nothing to draw, and nothing is bent.
class SkinnedBody final : public engine::Component {
public:
    engine::Handle<engine::SkinnedMesh> skinned;
    engine::render::MeshPtr mesh;             // drawn, rewritten each frame
    std::vector<engine::render::Vertex> bind; // the rest pose's vertices

    void lateUpdate() override;
    // Poses the mesh now.
    void Deform();
};

} // namespace game
