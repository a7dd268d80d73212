#pragma once

#include "engine/anim/HumanBone.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Local pose of one bone relative to its parent.
struct BonePose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    glm::mat4 matrix() const;
};

// Bone names, the tree (parents come before their children) and the rest pose, shared by
// every character built on it.
class Skeleton {
public:
    struct Bone {
        std::string name;
        int parent = -1;
        BonePose rest;
    };

    // Returns the new bone's index, or -1 (with a warning) for a duplicate name or an
    // unknown parent.
    int addBone(std::string name, std::string_view parent, const BonePose& rest);
    void mapHuman(HumanBone human, std::string_view boneName);

    int indexOf(std::string_view name) const;
    int humanIndex(HumanBone human) const { return human_[static_cast<std::size_t>(human)]; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::size_t size() const { return bones_.size(); }

    // Rest pose of every bone in the skeleton's own space.
    std::vector<glm::mat4> restModelMatrices() const;

private:
    std::vector<Bone> bones_;
    std::array<int, static_cast<std::size_t>(HumanBone::Count)> human_ = [] {
        std::array<int, static_cast<std::size_t>(HumanBone::Count)> unset{};
        unset.fill(-1);
        return unset;
    }();
};

// A 20-bone humanoid of the given height standing at the origin, facing +Z, every human
// bone mapped: the reference rig for divers and for tests.
std::shared_ptr<Skeleton> makeHumanoidSkeleton(float height = 1.8f);

} // namespace engine
