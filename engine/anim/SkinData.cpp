/*
 * Ties vertices to bones and deforms positions with them on the CPU. Joints and weights are
 * parallel arrays indexed by vertex, while the inverse bind poses follow the skeleton's bone
 * order. Validation is a separate step that skinning does not run; skinning skips bones outside
 * its palette instead.
 */
#include "engine/anim/SkinData.h"

#include <algorithm>
#include <array>

namespace engine {

// Full weight on bone 0 lets a vertex that never gets influences follow that bone instead of
// collapsing to the origin.
SkinData::SkinData(std::size_t vertexCount) : joints(vertexCount, glm::u16vec4(0)), weights(vertexCount, glm::vec4(1, 0, 0, 0)) {}

void SkinData::setInfluences(std::size_t vertex, std::initializer_list<std::pair<int, float>> influences) {
    if (vertex >= joints.size()) return;
    std::vector<std::pair<int, float>> kept;
    for (const auto& [bone, weight] : influences) {
        // Joints are stored in 16 bits, so larger indices are dropped along with negative ones and
        // weights that are not positive.
        if (bone >= 0 && bone <= 0xFFFF && weight > 0.0f) kept.emplace_back(bone, weight);
    }
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // Cutting comes before summing, so the kept weights still add up to one. Weights 4, 3, 2, 1, 1
    // lose the last 1, total 10 and become 0.4, 0.3, 0.2, 0.1.
    if (kept.size() > 4) kept.resize(4);
    float total = 0.0f;
    for (const auto& k : kept) total += k.second;
    glm::u16vec4 j(0);
    glm::vec4 w(0.0f);
    if (kept.empty()) {
        w.x = 1.0f;
    } else {
        for (std::size_t i = 0; i < kept.size(); ++i) {
            j[static_cast<glm::length_t>(i)] = static_cast<std::uint16_t>(kept[i].first);
            w[static_cast<glm::length_t>(i)] = kept[i].second / total;
        }
    }
    joints[vertex] = j;
    weights[vertex] = w;
}

void SkinData::bindToRestPose(const Skeleton& skeleton) {
    inverseBindPoses = skeleton.restModelMatrices();
    // A bone still in its rest pose then multiplies out to the identity and leaves its vertices in
    // place.
    for (glm::mat4& m : inverseBindPoses) m = glm::inverse(m);
}

std::string SkinData::validate(std::size_t boneCount) const {
    if (weights.size() != joints.size()) return "joints and weights differ in length";
    if (inverseBindPoses.size() != boneCount) {
        return "has " + std::to_string(inverseBindPoses.size()) + " bind poses for " + std::to_string(boneCount) + " bones";
    }
    for (std::size_t v = 0; v < joints.size(); ++v) {
        for (glm::length_t i = 0; i < 4; ++i) {
            // Slots without weight are ignored, so their joint number may be anything.
            if (weights[v][i] > 0.0f && joints[v][i] >= boneCount) {
                return "vertex " + std::to_string(v) + " hangs on bone " + std::to_string(joints[v][i]) + " of " +
                       std::to_string(boneCount);
            }
        }
    }
    return {};
}

void SkinData::skin(const std::vector<glm::mat4>& palette, const std::vector<glm::vec3>& positions,
                    std::vector<glm::vec3>& out) const {
    const std::size_t count = std::min(positions.size(), joints.size());
    out.resize(count);
    for (std::size_t v = 0; v < count; ++v) {
        glm::vec4 p(0.0f);
        for (glm::length_t i = 0; i < 4; ++i) {
            const float w = weights[v][i];
            if (w <= 0.0f || joints[v][i] >= palette.size()) continue;
            p += w * (palette[joints[v][i]] * glm::vec4(positions[v], 1.0f));
        }
        out[v] = glm::vec3(p);
    }
}

} // namespace engine
