/*
 * Appends shapes to one mesh and, in step, one pair of bone weights per vertex, so influence i
 * belongs to vertex i. Limb, Torso and Piece each supply a shape, a placement and a weight
 * function, and Add applies that function to the vertices it has just appended. Skin turns the
 * gathered pairs into skin data. The skeleton is held by reference and must outlive the builder.
 */
#include "game/player/SkinnedModelBuilder.h"

#include "engine/render/MeshKit.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

namespace render = engine::render;
constexpr float kBlendBand = 0.07f; // how far either side of a joint two bones share a vertex

// Stands a piece made along +Y up along `dir`, centred on `centre`.
glm::mat4 Along(glm::vec3 centre, glm::vec3 dir) {
    const glm::vec3 up(0, 1, 0);
    const glm::vec3 axis = glm::cross(up, dir);
    const float angle = std::acos(std::clamp(glm::dot(up, dir), -1.0f, 1.0f));
    glm::mat4 m = glm::translate(glm::mat4(1.0f), centre);
    // With dir parallel to up there is no axis to normalize: up needs no turn, and down takes the
    // half turn below.
    if (glm::length(axis) > 1e-5f) m = glm::rotate(m, angle, glm::normalize(axis));
    else if (dir.y < 0) m = glm::rotate(m, glm::radians(180.0f), glm::vec3(1, 0, 0));
    return m;
}

} // namespace

SkinnedModelBuilder::SkinnedModelBuilder(const engine::Skeleton& skeleton, std::string name)
    : skeleton_(skeleton), rest_(skeleton.restModelMatrices()), mesh_(std::make_shared<render::Mesh>(std::move(name))) {}

// A negative index is raised to 0, so the result can index rest_.
int SkinnedModelBuilder::Index(const std::string& bone) const { return std::max(skeleton_.indexOf(bone), 0); }

glm::vec3 SkinnedModelBuilder::Joint(const std::string& bone) const { return glm::vec3(rest_[Index(bone)][3]); }

void SkinnedModelBuilder::Limb(const std::string& bone, const std::string& parent, glm::vec3 from, glm::vec3 to,
                               float radius, glm::vec4 color) {
    const glm::vec3 axis = to - from;
    const float length = glm::length(axis);
    // The two ends must differ, as a zero length gives no direction.
    const glm::vec3 dir = axis / length;
    const auto piece = render::MeshKit::capsule(radius, length + 2 * radius, 12, color);
    Add(*piece, Along(from + axis * 0.5f, dir), [&](const glm::vec3& p) {
        const float along = glm::dot(p - from, dir);
        // The parent's share is 0.5 at the joint, 0.25 at 0.035 past it and 0 from 0.07 on; 0.07
        // before the joint it reaches 1.
        const float shared = std::clamp(0.5f * (1.0f - along / kBlendBand), 0.0f, 1.0f);
        return Weights{{Index(bone), 1.0f - shared}, {Index(parent), shared}};
    });
}

void SkinnedModelBuilder::Torso(const std::vector<std::pair<glm::vec3, glm::vec4>>& rings,
                                const std::vector<std::pair<std::string, float>>& bands) {
    std::vector<render::LoftRing> loft;
    for (const auto& [r, color] : rings) loft.push_back({r.x, r.y, r.z, 0.0f, color});
    const auto piece = render::MeshKit::loft(loft, 16);
    // The loft runs along Z; stand it up along Y.
    const glm::mat4 upright = glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(1, 0, 0));
    Add(*piece, upright, [&](const glm::vec3& p) {
        // Bands must run from low to high, as the first one whose upper blend the vertex has not
        // passed wins. With the next joint at height 1.0, a vertex at 0.93 is wholly on the lower
        // bone, at 1.0 half on each, at 1.07 wholly on the upper.
        for (std::size_t i = 0; i + 1 < bands.size(); ++i) {
            const float joint = bands[i + 1].second;
            if (p.y > joint + kBlendBand) continue;
            const float t = std::clamp((p.y - (joint - kBlendBand)) / (2 * kBlendBand), 0.0f, 1.0f);
            return Weights{{Index(bands[i].first), 1.0f - t}, {Index(bands[i + 1].first), t}};
        }
        // Above the last joint's blend, or with a single band, the last bone takes everything;
        // bands must not be empty.
        return Weights{{Index(bands.back().first), 1.0f}, {Index(bands.back().first), 0.0f}};
    });
}

void SkinnedModelBuilder::Piece(const std::string& bone, const render::Mesh& piece, const glm::mat4& placement) {
    // The second, zero weight only fills the pair.
    Add(piece, placement, [&](const glm::vec3&) { return Weights{{Index(bone), 1.0f}, {Index(bone), 0.0f}}; });
}

template <typename WeightFn>
void SkinnedModelBuilder::Add(const render::Mesh& piece, const glm::mat4& placement, WeightFn&& weightOf) {
    const std::size_t first = mesh_->vertices.size();
    mesh_->append(piece, placement);
    // Weights are worked out after the append, from positions already placed in the model, which
    // is the space the weight functions measure in.
    for (std::size_t i = first; i < mesh_->vertices.size(); ++i) influences_.push_back(weightOf(mesh_->vertices[i].position));
}

std::shared_ptr<engine::SkinData> SkinnedModelBuilder::Skin() const {
    auto skin = std::make_shared<engine::SkinData>(influences_.size());
    for (std::size_t i = 0; i < influences_.size(); ++i) {
        const auto& [a, b] = influences_[i];
        skin->setInfluences(i, {a, b});
    }
    skin->bindToRestPose(skeleton_);
    return skin;
}

} // namespace game
