/*
 * Builds a bone tree by appending named bones, then turns their local rest poses into
 * skeleton-space matrices. A parent is looked up at the moment its child is added, so it has a
 * lower index than the child, and the matrix pass depends on that order. Human bones are mapped by
 * name in a second step, once the named bones exist. The humanoid factory runs both steps in that
 * order.
 */
#include "engine/anim/Skeleton.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"


namespace engine {

glm::mat4 BonePose::matrix() const { return Transform::compose(position, rotation, scale); }

int Skeleton::addBone(std::string name, std::string_view parent, const BonePose& rest) {
    if (indexOf(name) >= 0) {
        Log::warning("skeleton already has a bone \"" + name + "\"");
        return -1;
    }
    // An empty parent name makes a root, stored as -1. A name that is given but not found also
    // yields -1, so the next test looks at the text as well to tell the two apart.
    const int parentIndex = parent.empty() ? -1 : indexOf(parent);
    if (!parent.empty() && parentIndex < 0) {
        Log::warning("bone \"" + name + "\" names an unknown parent \"" + std::string(parent) + "\"");
        return -1;
    }
    // The name is moved only here, because the checks and warnings above still read it.
    bones_.push_back({std::move(name), parentIndex, rest});
    return static_cast<int>(bones_.size()) - 1;
}

void Skeleton::mapHuman(HumanBone human, std::string_view boneName) {
    const int index = indexOf(boneName);
    if (index < 0) Log::warning("no bone \"" + std::string(boneName) + "\" to map as " + std::string(humanBoneName(human)));
    // Written even when the lookup failed, so an unknown name clears an earlier mapping to -1. A
    // later call for the same human bone replaces the first.
    human_[static_cast<std::size_t>(human)] = index;
}

int Skeleton::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::vector<glm::mat4> Skeleton::restModelMatrices() const {
    std::vector<glm::mat4> model(bones_.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const glm::mat4 local = bones_[i].rest.matrix();
        // One forward pass is enough because the parent's entry is already final. At the default
        // height Hips sits at y 1.0 and Spine adds 0.12, so Spine ends at 1.12.
        model[i] = bones_[i].parent < 0 ? local : model[static_cast<std::size_t>(bones_[i].parent)] * local;
    }
    return model;
}

std::shared_ptr<Skeleton> makeHumanoidSkeleton(float height) {
    auto s = std::make_shared<Skeleton>();
    // The offsets below are written for a height of 1.8 and scaled by u. A height of 0.9 gives u =
    // 0.5 and puts Hips at y 0.5.
    const float u = height / 1.8f;
    auto bone = [&](const char* name, const char* parent, glm::vec3 offset) {
        s->addBone(name, parent, BonePose{offset * u, glm::quat(1, 0, 0, 0), glm::vec3(1.0f)});
    };
    bone("Hips", "", {0, 1.0f, 0});
    bone("Spine", "Hips", {0, 0.12f, 0});
    bone("Chest", "Spine", {0, 0.18f, 0});
    bone("Neck", "Chest", {0, 0.22f, 0});
    bone("Head", "Neck", {0, 0.1f, 0});
    bone("Jaw", "Head", {0, 0.02f, 0.08f});
    // Only x offsets carry the side, so the legs hang straight down. Each foot joint ends at y 1.0
    // - 0.05 - 0.45 - 0.42 = 0.08, times u.
    for (const float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        auto named = [left](const char* part) { return std::string(left ? "Left" : "Right") + part; };
        s->addBone(named("Shoulder"), "Chest", BonePose{glm::vec3(0.05f * side, 0.18f, 0) * u});
        s->addBone(named("UpperArm"), named("Shoulder"), BonePose{glm::vec3(0.13f * side, 0, 0) * u});
        s->addBone(named("LowerArm"), named("UpperArm"), BonePose{glm::vec3(0.28f * side, 0, 0) * u});
        s->addBone(named("Hand"), named("LowerArm"), BonePose{glm::vec3(0.25f * side, 0, 0) * u});
        s->addBone(named("UpperLeg"), "Hips", BonePose{glm::vec3(0.1f * side, -0.05f, 0) * u});
        s->addBone(named("LowerLeg"), named("UpperLeg"), BonePose{glm::vec3(0, -0.45f, 0) * u});
        s->addBone(named("Foot"), named("LowerLeg"), BonePose{glm::vec3(0, -0.42f, 0) * u});
    }
    // Jaw and the two shoulders are in the tree but have no row here, so 17 of the 20 bones can be
    // reached through humanIndex(). The names must match those added above.
    const std::pair<HumanBone, const char*> mapping[] = {
        {HumanBone::Hips, "Hips"},
        {HumanBone::Spine, "Spine"},
        {HumanBone::Chest, "Chest"},
        {HumanBone::Neck, "Neck"},
        {HumanBone::Head, "Head"},
        {HumanBone::LeftUpperArm, "LeftUpperArm"},
        {HumanBone::LeftLowerArm, "LeftLowerArm"},
        {HumanBone::LeftHand, "LeftHand"},
        {HumanBone::RightUpperArm, "RightUpperArm"},
        {HumanBone::RightLowerArm, "RightLowerArm"},
        {HumanBone::RightHand, "RightHand"},
        {HumanBone::LeftUpperLeg, "LeftUpperLeg"},
        {HumanBone::LeftLowerLeg, "LeftLowerLeg"},
        {HumanBone::LeftFoot, "LeftFoot"},
        {HumanBone::RightUpperLeg, "RightUpperLeg"},
        {HumanBone::RightLowerLeg, "RightLowerLeg"},
        {HumanBone::RightFoot, "RightFoot"},
    };
    for (const auto& [human, name] : mapping) s->mapHuman(human, name);
    return s;
}

} // namespace engine
