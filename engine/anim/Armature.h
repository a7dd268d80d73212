#pragma once

#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Object;

// A skeleton brought into the scene: one child object per bone, posed by animators and
// constraints, so that colliders, attachments and the camera can hang on bones.
class Armature : public Component {
public:
    // Replaces any bones built before with the skeleton's rest pose.
    void build(std::shared_ptr<const Skeleton> skeleton);

    const std::shared_ptr<const Skeleton>& skeleton() const { return skeleton_; }
    std::size_t boneCount() const { return bones_.size(); }
    // nullptr when out of range, unmapped or destroyed.
    Object* bone(int index) const;
    Object* bone(std::string_view name) const;
    Object* bone(HumanBone human) const;

    // Bone poses in the armature object's space, in skeleton order, from the bones'
    // current local transforms.
    void modelMatrices(std::vector<glm::mat4>& out) const;

private:
    std::shared_ptr<const Skeleton> skeleton_;
    std::vector<Handle<Object>> bones_;
};

} // namespace engine
