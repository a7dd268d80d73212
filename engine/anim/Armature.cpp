/*
 * Turns a skeleton into a tree of scene objects and reads their pose back as matrices. Both
 * directions walk the bones in skeleton order and rely on parents coming before their children.
 * Entries of bones_ line up with the skeleton's bone list, so one index serves both.
 */
#include "engine/anim/Armature.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

void Armature::build(std::shared_ptr<const Skeleton> skeleton) {
    World& world = object().world();
    for (const Handle<Object>& b : bones_) world.destroy(b.get());
    bones_.clear();
    skeleton_ = std::move(skeleton);
    if (!skeleton_) return;
    bones_.reserve(skeleton_->size());
    for (const Skeleton::Bone& b : skeleton_->bones()) {
        // A negative parent index hangs the bone on the armature's own object; any other refers to
        // an object created earlier in this loop.
        Object* parent = b.parent < 0 ? &object() : bones_[static_cast<std::size_t>(b.parent)].get();
        Object* o = world.create(b.name, parent);
        o->setLayer(object().layer());
        o->transform().setLocalPosition(b.rest.position);
        o->transform().setLocalRotation(b.rest.rotation);
        o->transform().setLocalScale(b.rest.scale);
        bones_.emplace_back(o);
    }
}

Object* Armature::bone(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= bones_.size()) return nullptr;
    return bones_[static_cast<std::size_t>(index)].get();
}

Object* Armature::bone(std::string_view name) const { return skeleton_ ? bone(skeleton_->indexOf(name)) : nullptr; }

Object* Armature::bone(HumanBone human) const { return skeleton_ ? bone(skeleton_->humanIndex(human)) : nullptr; }

void Armature::modelMatrices(std::vector<glm::mat4>& out) const {
    out.resize(bones_.size());
    if (!skeleton_) return;
    const auto& bones = skeleton_->bones();
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const Object* o = bones_[i].get();
        // A destroyed bone falls back to its rest pose, so the bones below it still get a usable
        // matrix.
        const glm::mat4 local = o ? o->transform().localMatrix() : bones[i].rest.matrix();
        const int parent = bones[i].parent;
        out[i] = parent < 0 ? local : out[static_cast<std::size_t>(parent)] * local;
    }
}

} // namespace engine
