/*
 * Keeps the links of the scene tree consistent and finds objects by name through them. An object
 * with a parent sits in that parent's child list, and a root sits in its scene's root list;
 * setParent moves it between the two with detachFromParent and the World. Changes of parent or
 * active flag end in World::refreshActive.
 */
#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

// Defined here because destroying the component list needs the complete Component type, which the
// header only declares.
Object::~Object() = default;

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.refreshActive(this);
}

Scene* Object::scene() const {
    const Object* root = this;
    while (root->parent_) root = root->parent_;
    return root->rootScene_;
}

void Object::detachFromParent() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else {
        world_.removeRoot(this);
    }
}

void Object::setParent(Object* newParent, bool keepWorldPose) {
    // Refusing descendants keeps the tree free of cycles, without which the parent walks in scene
    // and isChildOf would not end.
    if (newParent == parent_ || newParent == this || (newParent && newParent->isChildOf(this))) return;
    const glm::vec3 position = transform_.position();
    const glm::quat rotation = transform_.rotation();
    const glm::vec3 scale = transform_.lossyScale();
    // Read before detaching: afterwards the walk would stop at this object and miss the scene of
    // its old parent.
    Scene* oldScene = scene();
    detachFromParent();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
    } else {
        world_.addRoot(this, oldScene);
    }
    transform_.invalidate();
    if (keepWorldPose) {
        transform_.setPosition(position);
        transform_.setRotation(rotation);
        const glm::vec3 parentScale = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
        // Divides out the parent's scale and carries its sign: world 6 under parent -2 gives 6 / 2
        // * -1 = -3. The floor avoids a division by zero.
        transform_.setLocalScale(scale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale));
    }
    world_.refreshActive(this);
}

int Object::siblingIndex() const {
    // Without parent or scene this searches the object's own children, where it is not found, so
    // the result is 0.
    const auto& siblings = parent_ ? parent_->children_ : (rootScene_ ? rootScene_->roots_ : children_);
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Object::setSiblingIndex(int index) {
    auto* siblings = parent_ ? &parent_->children_ : (rootScene_ ? &rootScene_->roots_ : nullptr);
    if (!siblings) return;
    std::erase(*siblings, this);
    // The index counts after the removal: in A, B, C, moving A to 1 gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(siblings->size()));
    siblings->insert(siblings->begin() + index, this);
}

void Object::setAsLastSibling() { setSiblingIndex(1 << 30); }

Object* Object::findChild(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Object* child : children_) {
        if (child->name_ != head || child->destroyPending_) continue;
        if (slash == std::string_view::npos) return child;
        // A miss further down goes on to the next child of the same name instead of failing.
        if (Object* found = child->findChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Object::isChildOf(const Object* ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

void Object::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set before the World is told, so the component can already reach its object there.
    raw->object_ = this;
    components_.push_back(std::move(component));
    world_.onAttached(raw);
}

} // namespace engine
