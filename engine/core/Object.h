/*
 * Holds one node of a scene tree: its own data, its links to parent and children, and the
 * components it owns. Component lookups test each candidate with dynamic_cast, on this object
 * alone, up the parent links or down the children. The World, as a friend, maintains the state
 * this class only reads: hierarchy activity, pending destruction and the root scene.
 */
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Scene;
class World;

// A named node of the scene tree: transform, active flag, layer, tag and components.
// Created and destroyed through the World; code that does not own it keeps a Handle<Object>.
class Object final : public Lifetime {
public:
    Object(World& world, std::string name);
    // The lifetime token belongs to the base class and so outlives the members: handles to this
    // object still read as set while its components are being destroyed.
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Names from the root down, joined by '/'.
    std::string path() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    Scene* scene() const;
    bool destroyPending() const { return destroyPending_; }

    // Tree.
    Object* parent() const { return parent_; }
    // A live view: reparenting or reordering the children while looping over it invalidates the
    // iterators, so loop over a copy for that.
    const std::vector<Object*>& children() const { return children_; }
    // Keeps the world position, rotation and scale unless told otherwise.
    void setParent(Object* newParent, bool keepWorldPose = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    // A descendant by name path ("Canvas/Panel/Button"), active or not.
    Object* findChild(std::string_view path) const;
    bool isChildOf(const Object* ancestor) const;

    // Components.
    template <typename T, typename... Args>
    T* addComponent(Args&&... args) {
        // The raw pointer is taken before ownership moves to the object, and is valid only while
        // the object keeps the component.
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    template <typename T>
    T* getComponent() const {
        // Attachment order decides: of two matches the one added first wins. T may also be a base
        // class of the component.
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
        }
        return found;
    }
    // This object first, then its parents.
    template <typename T>
    T* getComponentInParent() const {
        // Active flags are not checked, so a component on an inactive parent is found too.
        for (const Object* o = this; o; o = o->parent_) {
            if (T* found = o->getComponent<T>()) return found;
        }
        return nullptr;
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole branch, itself included.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* found = getComponent<T>()) return found;
        // A match deep under the first child wins over one directly on the second.
        for (const Object* child : children_) {
            if (T* found = child->getComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;

    template <typename T>
    void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        // One vector is filled on the way down, so an object's components come before those of its
        // children.
        for (T* c : getComponents<T>()) found.push_back(c);
        for (const Object* child : children_) child->collectInChildren(found, includeInactive);
    }
    void attach(std::unique_ptr<Component> component);
    void detachFromParent();

    World& world_;
    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    Object* parent_ = nullptr;
    Scene* rootScene_ = nullptr; // set while this is a root
    // Not owned: destroying this object neither deletes its children nor unlinks it from its
    // parent.
    std::vector<Object*> children_;
    // Declared last and therefore destroyed first, while the name, transform and links still exist
    // for component destructors.
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace engine
