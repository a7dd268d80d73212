#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {
class SkinnedMesh;
struct SkinData;
} // namespace engine

namespace game {

// Bends a mesh to its armature's pose on the CPU once a frame, after the animation: the
// mesh drawn by its object's renderer at the armature object's place, modelled in the
// skeleton's rest pose. The pieces of one figure share one pose palette (`skinned`), each
// with its own weights. Without a GPU there is nothing to draw, and nothing is bent.
class SkinnedBody final : public engine::Component {
public:
    engine::Handle<engine::SkinnedMesh> skinned; // the figure's pose palette
    std::shared_ptr<const engine::SkinData> weights; // this mesh's bones and weights
    engine::render::MeshPtr mesh;             // drawn, rewritten each frame
    std::vector<engine::render::Vertex> bind; // the rest pose's vertices

    void lateUpdate() override;
    // Poses the mesh now.
    void Deform();
};

} // namespace game
