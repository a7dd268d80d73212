#pragma once

#include "engine/anim/Skeleton.h"

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// How a mesh's vertices hang on a skeleton: up to four bones per vertex with weights that sum
// to one, and each bone's inverse bind pose. The renderer uploads joints and weights as
// vertex attributes and a SkinnedMesh's palette as uniforms.
struct SkinData {
    std::vector<glm::u16vec4> joints;
    std::vector<glm::vec4> weights;
    std::vector<glm::mat4> inverseBindPoses; // per skeleton bone, mesh space -> bone space

    explicit SkinData(std::size_t vertexCount = 0);

    // Keeps the four heaviest influences and normalises them; a vertex with no positive
    // weight hangs on bone 0.
    void setInfluences(std::size_t vertex, std::initializer_list<std::pair<int, float>> influences);
    // Bind poses from the skeleton's rest pose, the mesh modelled in that pose.
    void bindToRestPose(const Skeleton& skeleton);

    std::size_t vertexCount() const { return joints.size(); }
    // An empty text when the data fits a skeleton of `boneCount` bones; else why not.
    std::string validate(std::size_t boneCount) const;

    // CPU skinning (tests, bounds, picking): positions through a bone palette.
    void skin(const std::vector<glm::mat4>& palette, const std::vector<glm::vec3>& positions,
              std::vector<glm::vec3>& out) const;
};

} // namespace engine
