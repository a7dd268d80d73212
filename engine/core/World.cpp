/*
 * Owns the objects and scenes and drives each component through awake, enable, start, updates,
 * disable and destroy. Attaching a component wakes it at once if its object is active, or queues
 * it while a build scope is open. The frame passes walk one flat component list and act on
 * components whose enable notice has been given. Destroying and closing scenes only mark and
 * queue; flushDestroys later runs the hooks and frees the memory, so pointers stay valid until
 * then.
 */
#include "engine/core/World.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <unordered_set>

namespace engine {

World::World(Engine& engine) : engine_(engine), persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad", true)) {}

World::~World() {
    // Tear down without hooks: the engine is going away and nothing may run any more.
    for (Component* c : components_) c->destroyed_ = true;
    objects_.clear();
}

Scene* World::defaultScene() {
    if (!activeScene_) activeScene_ = openScene("Untitled");
    return activeScene_;
}

// Only a root has a rootScene_; a child belongs to a scene through its topmost ancestor. A child
// also takes over its parent's active state, so one made under an inactive parent does not wake.
Object* World::create(std::string name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object* object = objects_.back().get();
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(object);
        object->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        addRoot(object, buildTarget_ ? buildTarget_ : defaultScene());
    }
    return object;
}

void World::addRoot(Object* object, Scene* scene) {
    if (!scene) scene = defaultScene();
    object->rootScene_ = scene;
    scene->roots_.push_back(object);
}

void World::removeRoot(Object* object) {
    if (object->rootScene_) std::erase(object->rootScene_->roots_, object);
    object->rootScene_ = nullptr;
}

// Moves the whole tree, because scenes list roots only: marking a grandchild carries its topmost
// ancestor along with everything below it.
void World::markPersistent(Object* object) {
    Object* root = object;
    while (root->parent_) root = root->parent_;
    if (root->rootScene_ == persistentScene_.get()) return;
    removeRoot(root);
    addRoot(root, persistentScene_.get());
}

// ---- lifecycle -------------------------------------------------------------------------

const std::vector<World::TypedComponent>& World::componentsOfType(const void* key, TypeCast cast) const {
    // The first query for a key scans all components. Later ones return the kept list, which
    // onAttached extends and flushDestroys prunes. The caller gets the live list, not a copy, so
    // attaching a component can change it during a loop.
    auto [it, added] = typeLists_.try_emplace(key, TypeList{cast, {}, {}});
    if (added) {
        for (Component* c : components_) {
            if (void* typed = cast(c); typed && !c->destroyed_) it->second.entries.push_back({c, typed});
        }
    }
    return it->second.entries;
}

// Runs the cast once per concrete class and keeps the byte distance from the Component to the
// typed pointer, which is the same for every object of that class. If the cast lands 16 bytes
// further on, 16 is stored and later calls just add it. A failed cast is remembered too. The
// component must be fully constructed, or typeid would name a base class.
void* World::TypeList::typedOf(Component* component) {
    auto* bytes = reinterpret_cast<char*>(component);
    const auto [known, added] = offsets.try_emplace(&typeid(*component), kNotOfType);
    if (added) {
        if (void* typed = cast(component)) known->second = static_cast<char*>(typed) - bytes;
    }
    return known->second == kNotOfType ? nullptr : bytes + known->second;
}

void World::onAttached(Component* component) {
    components_.push_back(component);
    for (auto& [key, list] : typeLists_) {
        if (void* typed = list.typedOf(component)) list.entries.push_back({component, typed});
    }
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(component);
    } else if (component->object().activeInHierarchy()) {
        wake(component);
    }
}

void World::wake(Component* component) {
    if (component->awoken_ || component->destroyed_) return;
    // Set before the hook, so a nested call made from awake returns at once. The hook may also
    // disable the component or its object, which is why both are checked again afterwards.
    component->awoken_ = true;
    component->awake();
    if (component->enabled_ && component->object().activeInHierarchy()) notifyEnable(component);
}

void World::notifyEnable(Component* component) {
    if (component->enableNotified_ || component->destroyed_) return;
    // This flag pairs the two notices: onDisable runs only after an enable notice, and neither
    // repeats without the other between. Listeners are subscribed before onEnable and dropped
    // after onDisable, so they are in place during both hooks.
    component->enableNotified_ = true;
    if (!component->started_) pendingStart_.push_back(component);
    component->subscribeEnabledListeners();
    component->onEnable();
}

void World::notifyDisable(Component* component) {
    if (!component->enableNotified_) return;
    component->enableNotified_ = false;
    engine_.routines().stopAllOwnedBy(component);
    component->onDisable();
    component->dropEnabledListeners();
}

void World::refreshActive(Object* object) {
    const bool parentActive = !object->parent_ || object->parent_->activeInHierarchy_;
    const bool nowActive = parentActive && object->activeSelf_;
    // Children depend only on this result, so an unchanged one ends the walk. Switching on a child
    // under an inactive parent stops here, and the child comes alive when the parent does.
    if (nowActive == object->activeInHierarchy_) return;
    object->activeInHierarchy_ = nowActive;
    // Copy: a hook may add components to this object.
    const std::size_t count = object->components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = object->components_[i].get();
        if (buildDepth_ > 0 && !c->awoken_) { // woken when the build scope closes
            if (nowActive) pendingAwake_.push_back(c);
            continue;
        }
        if (nowActive) {
            if (!c->awoken_) {
                wake(c);
            } else if (c->enabled_) {
                notifyEnable(c);
            }
        } else {
            notifyDisable(c);
        }
    }
    // Copied because hooks run further down may add or move children. This object's own flag is
    // already updated, as each child reads it from its parent.
    const std::vector<Object*> children = object->children_;
    for (Object* child : children) refreshActive(child);
}

World::BuildScope::BuildScope(World& world, Scene* target) : world_(world), previousTarget_(world.buildTarget_) {
    ++world_.buildDepth_;
    if (target) world_.buildTarget_ = target;
}

World::BuildScope::~BuildScope() {
    world_.buildTarget_ = previousTarget_;
    // Only the outermost scope wakes anything. With two nested scopes, closing the inner one takes
    // the depth from 2 to 1 and restores the previous target, nothing more.
    if (--world_.buildDepth_ > 0) return;
    // Waking may build more (templates inside awake), which queues behind these.
    for (std::size_t i = 0; i < world_.pendingAwake_.size(); ++i) {
        Component* c = world_.pendingAwake_[i];
        // A scope closed inside awake runs this same loop from the front and clears the list,
        // which ends the outer loop too; awoken_ keeps anything from waking twice. Inactive
        // components are dropped here and woken by refreshActive when their object becomes active.
        if (c->object().activeInHierarchy()) world_.wake(c);
    }
    world_.pendingAwake_.clear();
}

// ---- frame phases ----------------------------------------------------------------------

void World::runStarts() {
    std::vector<Component*> starting;
    // Components enabled during a start hook land in the emptied list and start on the next call.
    starting.swap(pendingStart_);
    for (Component* c : starting) {
        // An object already on its way out (a singleton's copy, say) never starts.
        if (c->started_ || c->destroyed_ || c->destroyPending_ || c->object_->destroyPending()) continue;
        if (!c->enableNotified_) {
            // Enabling it again queues it a second time; the started_ check skips the extra entry.
            pendingStart_.push_back(c); // starts when enabled again
            continue;
        }
        c->started_ = true;
        c->start();
    }
}

void World::runUpdates() {
    // Hooks may attach components, so the loop goes by index, which survives the vector growing,
    // and the count fixed here leaves newcomers to the next pass. flushDestroys shrinks the list
    // and so must not run inside a pass. The same holds for the other passes below.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->enableNotified_ && c->started_) c->update();
    }
}

void World::runFixedUpdates() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->enableNotified_ && c->started_) c->fixedUpdate();
    }
}

void World::runLateUpdates() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->enableNotified_ && c->started_) c->lateUpdate();
    }
}

void World::broadcastApplicationPause(bool paused) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Unlike the update passes, this also reaches enabled components that have not started
        // yet.
        if (components_[i]->enableNotified_) components_[i]->onApplicationPause(paused);
    }
}

void World::broadcastApplicationFocus(bool focused) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (components_[i]->enableNotified_) components_[i]->onApplicationFocus(focused);
    }
}

// ---- destruction -----------------------------------------------------------------------

void World::destroy(Object* object) {
    if (!object || object->destroyPending_) return;
    // The flag keeps an object from being queued twice. Descendants are marked later, in
    // flushDestroys.
    object->destroyPending_ = true;
    destroyQueue_.push_back(object);
}

void World::destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    componentDestroyQueue_.push_back(component);
}

void World::destroyAfter(Object* object, double gameSeconds) {
    if (!object) return;
    destroyTimers_.push_back({Handle<Object>(object), engine_.clock().gameNanos() + Clock::toNanos(gameSeconds)});
}

void World::runDestroyTimers(std::int64_t gameNanos) {
    // A timer set for 1000 fires at 1000, not at 999. destroy only queues and runs no hooks, so
    // the timer list does not change while it is being filtered.
    std::erase_if(destroyTimers_, [&](const DestroyTimer& timer) {
        if (!timer.target) return true;
        if (gameNanos < timer.atGameNanos) return false;
        destroy(timer.target.get());
        return true;
    });
}

void World::markDestroy(Object* object) {
    object->destroyPending_ = true;
    for (Object* child : object->children_) markDestroy(child);
}

void World::flushDestroys() {
    // Hooks may destroy more; keep going until the queues stay empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Object*> roots;
        // Taking the queues over leaves them empty for whatever the hooks destroy, which the next
        // pass picks up.
        roots.swap(destroyQueue_);
        std::vector<Component*> lone;
        lone.swap(componentDestroyQueue_);

        std::vector<Object*> dying;
        for (Object* root : roots) {
            markDestroy(root);
            std::vector<Object*> stack{root};
            while (!stack.empty()) {
                Object* o = stack.back();
                stack.pop_back();
                dying.push_back(o);
                for (Object* child : o->children_) stack.push_back(child);
            }
        }
        for (Object* o : dying) {
            for (auto& c : o->components_) lone.push_back(c.get());
        }
        for (Component* c : lone) {
            // A component can be listed twice, for instance when a parent and its child were both
            // queued; its hooks still run once.
            if (c->destroyed_) continue;
            notifyDisable(c);
            // notifyDisable skips components that were not enabled and stops routines before
            // onDisable, so this catches routines left in either case.
            engine_.routines().stopAllOwnedBy(c);
            if (c->awoken_) c->onDestroy();
            c->destroyed_ = true;
        }
        // The plain pointers leave every list before the components are freed below; otherwise
        // later passes would follow dangling ones.
        std::erase_if(components_, [](Component* c) { return c->destroyed_; });
        for (auto& [key, list] : typeLists_) std::erase_if(list.entries, [](const TypedComponent& e) { return e.component->destroyed_; });
        std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
        std::erase_if(pendingAwake_, [](Component* c) { return c->destroyed_; });
        for (Component* c : lone) {
            if (c->object_->destroyPending_) continue; // goes with its object
            auto& list = c->object_->components_;
            std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
        }
        // Free only what this pass marked: the hooks above may have queued more objects for
        // the next pass, or moved a dying object under one that lives on.
        const std::unordered_set<Object*> freeing(dying.begin(), dying.end());
        for (Object* o : dying) {
            if (!o->parent_ || !freeing.contains(o->parent_)) o->detachFromParent();
        }
        std::erase_if(objects_, [&](const auto& o) { return freeing.contains(o.get()); });
    }
    // A closing scene is kept while it still lists roots, because they point back to it through
    // rootScene_.
    std::erase_if(scenes_, [&](const auto& scene) { return scene->closing_ && scene->roots_.empty(); });
}

// ---- finding ---------------------------------------------------------------------------

namespace {
bool pathEndsWith(const Object& object, std::string_view path) {
    const std::string full = object.path();
    // "Reef/Coral" matches "World/Reef/Coral", where the character before the match, index 16 - 10
    // - 1 = 5, is a slash. "World/BigReef/Coral" has a "g" there and fails.
    return full == path || (full.size() > path.size() && full.ends_with(path) && full[full.size() - path.size() - 1] == '/');
}
} // namespace

Object* World::find(std::string_view name) const {
    // A slash in the name switches from comparing plain names to comparing path endings. Either
    // way the earliest created match wins.
    const bool byPath = name.find('/') != std::string_view::npos;
    for (const auto& o : objects_) {
        if (!o->activeInHierarchy_ || o->destroyPending_) continue;
        if (byPath ? pathEndsWith(*o, name) : o->name_ == name) return o.get();
    }
    return nullptr;
}

Object* World::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) return o.get();
    }
    return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    for (const auto& o : objects_) {
        if (o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) found.push_back(o.get());
    }
    return found;
}

// ---- scenes ----------------------------------------------------------------------------

Scene* World::openScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), false));
    Scene* scene = scenes_.back().get();
    if (!activeScene_) activeScene_ = scene;
    return scene;
}

void World::closeScene(Scene* scene) {
    if (!scene || scene->persistent_ || scene->closing_) return;
    scene->closing_ = true;
    // Only queues the roots, so roots_ stays unchanged during the loop and the scene itself lasts
    // until flushDestroys.
    for (Object* root : scene->roots_) destroy(root);
    if (activeScene_ == scene) {
        activeScene_ = nullptr;
        // The earliest opened scene still open takes over; if there is none, no scene is active
        // until one is opened.
        for (const auto& other : scenes_) {
            if (!other->closing_) {
                activeScene_ = other.get();
                break;
            }
        }
    }
}

void World::setActiveScene(Scene* scene) {
    if (scene && !scene->persistent_ && !scene->closing_) activeScene_ = scene;
}

Scene* World::findScene(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (!scene->closing_ && scene->name_ == name) return scene.get();
    }
    return nullptr;
}

std::vector<Scene*> World::openScenes() const {
    std::vector<Scene*> open;
    // The active scene comes first, the rest in opening order. It needs no closing check, since
    // closeScene replaces it and setActiveScene refuses a closing one.
    if (activeScene_) open.push_back(activeScene_);
    for (const auto& scene : scenes_) {
        if (!scene->closing_ && scene.get() != activeScene_) open.push_back(scene.get());
    }
    return open;
}

} // namespace engine
