/*
 * Blends up to four bone matrices per vertex by weight and writes the moved position and normal
 * over the drawn mesh. The source is the untouched bind copy, so one frame's bend never builds on
 * the last.
 */
#include "game/player/SkinnedBody.h"

#include "engine/anim/SkinData.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

namespace game {

void SkinnedBody::lateUpdate() {
    const engine::render::Renderer* renderer = engine::render::Renderer::current();
    if (renderer && renderer->hasBackend()) Deform();
}

void SkinnedBody::Deform() {
    engine::SkinnedMesh* skin = skinned.get();
    // The loop pairs drawn and bind vertices by index, so their counts must match.
    if (!skin || !weights || !mesh || mesh->vertices.size() != bind.size()) return;
    const std::vector<glm::mat4>& palette = skin->palette();
    const engine::SkinData& data = *weights;
    if (palette.empty() || data.vertexCount() != bind.size()) return;
    for (std::size_t i = 0; i < bind.size(); ++i) {
        glm::mat4 blend(0.0f);
        for (int k = 0; k < 4; ++k) {
            const float w = data.weights[i][k];
            const std::size_t joint = data.joints[i][k];
            if (w > 0.0f && joint < palette.size()) blend += palette[joint] * w;
        }
        engine::render::Vertex& out = mesh->vertices[i];
        out.position = glm::vec3(blend * glm::vec4(bind[i].position, 1.0f));
        // The 3x3 part leaves out translation, and blending can change the length, hence the
        // normalize.
        out.normal = glm::normalize(glm::mat3(blend) * bind[i].normal);
    }
    mesh->changed();
}

} // namespace game
