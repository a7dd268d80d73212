#pragma once

#include "engine/anim/SkinData.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

// A skinned model built piece by piece in a skeleton's rest pose, each vertex hung on its
// bones: the diver's body and each piece of clothing.
class SkinnedModelBuilder {
public:
    SkinnedModelBuilder(const engine::Skeleton& skeleton, std::string name);

    // Where a bone's joint lies in the rest pose.
    glm::vec3 Joint(const std::string& bone) const;

    // A capsule along a bone from its joint to `to`, sharing the vertices near its own joint
    // with the parent bone so elbows and knees bend smoothly.
    void Limb(const std::string& bone, const std::string& parent, glm::vec3 from, glm::vec3 to, float radius,
              glm::vec4 color);
    // A torso lofted up through rings (height, width, depth; each ring's colour), each band of
    // it on the bone whose joint lies below it, blended across the joints.
    void Torso(const std::vector<std::pair<glm::vec3, glm::vec4>>& rings,
               const std::vector<std::pair<std::string, float>>& bands);
    // A rigid piece on one bone.
    void Piece(const std::string& bone, const engine::render::Mesh& mesh, const glm::mat4& placement);

    engine::render::MeshPtr mesh() const { return mesh_; }
    // The weights of every vertex built so far, bound to the rest pose.
    std::shared_ptr<engine::SkinData> Skin() const;

private:
    using Weights = std::pair<std::pair<int, float>, std::pair<int, float>>;
    template <typename WeightFn>
    void Add(const engine::render::Mesh& piece, const glm::mat4& placement, WeightFn&& weightOf);
    int Index(const std::string& bone) const;

    const engine::Skeleton& skeleton_;
    std::vector<glm::mat4> rest_;
    engine::render::MeshPtr mesh_;
    std::vector<Weights> influences_;
};

} // namespace game
