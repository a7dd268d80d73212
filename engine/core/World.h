#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;

// Owns every object and scene, calls the component hooks in their order, and carries out
// destruction at the end of the frame.
class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return engine_; }

    // New objects go under `parent`, else into the scene being built, else the active scene.
    Object* create(std::string name, Object* parent = nullptr);
    // Deferred to the end of the frame; children go with their parent.
    void destroy(Object* object);
    void destroy(Component* component);
    // An engine timer, not a routine of the caller, so the request outlives whoever made it.
    void destroyAfter(Object* object, double gameSeconds);
    // Moves the object's root into the persistent scene.
    void markPersistent(Object* object);

    // Searches active objects only; a '/' in `name` matches a path suffix.
    Object* find(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    // Read from a per-type list kept as components come and go (first asked for a type, the
    // list is filled from every live component), in creation order like a scan of all would give.
    template <typename T>
    T* findComponent(bool includeInactive = false) const {
        for (const TypedComponent& entry : componentsOfType(typeListKey<T>(), &castTo<T>)) {
            if (entry.component->destroyed_ || (!includeInactive && !entry.component->object().activeInHierarchy())) continue;
            return static_cast<T*>(entry.typed);
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const TypedComponent& entry : componentsOfType(typeListKey<T>(), &castTo<T>)) {
            if (entry.component->destroyed_ || (!includeInactive && !entry.component->object().activeInHierarchy())) continue;
            found.push_back(static_cast<T*>(entry.typed));
        }
        return found;
    }
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

    // Scenes. The open scenes exclude the persistent one; the active scene is where new
    // root objects go.
    Scene* openScene(std::string name);
    void closeScene(Scene* scene); // its objects are destroyed at the end of the frame
    Scene* activeScene() const { return activeScene_; }
    void setActiveScene(Scene* scene);
    Scene* findScene(std::string_view name) const;
    std::vector<Scene*> openScenes() const;
    Scene& persistentScene() { return *persistentScene_; }

    // While a build scope is open, awake and enable wait until the outermost scope closes,
    // so a builder can set up a whole tree before any of it wakes.
    class BuildScope {
    public:
        BuildScope(World& world, Scene* target);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
        Scene* previousTarget_;
    };

    // Frame phases, called by the engine's loop.
    void runStarts();
    void runUpdates();
    void runFixedUpdates();
    void runLateUpdates();
    void runDestroyTimers(std::int64_t gameNanos);
    void flushDestroys();
    void broadcastApplicationPause(bool paused);
    void broadcastApplicationFocus(bool focused);

private:
    friend class Object;
    friend class Component;

    struct DestroyTimer {
        Handle<Object> target;
        std::int64_t atGameNanos;
    };

    // One entry of a per-type list: the component and the same object seen as the listed type.
    struct TypedComponent {
        Component* component;
        void* typed;
    };
    using TypeCast = void* (*)(Component*);
    struct TypeList {
        TypeCast cast;
        std::vector<TypedComponent> entries;
        // Where the listed type sits in each concrete component type met so far (or
        // kNotOfType): a component built from a template attaches without a dynamic_cast
        // per list, since the cast of one concrete type always moves the pointer alike.
        std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;

        void* typedOf(Component* component);
    };
    static constexpr std::ptrdiff_t kNotOfType = PTRDIFF_MIN;
    template <typename T>
    static void* castTo(Component* component) {
        return dynamic_cast<T*>(component);
    }
    // The address of a per-type static names the type without RTTI lookups by name.
    template <typename T>
    static const void* typeListKey() {
        static const char key = 0;
        return &key;
    }
    const std::vector<TypedComponent>& componentsOfType(const void* key, TypeCast cast) const;

    void onAttached(Component* component);
    void wake(Component* component);
    void notifyEnable(Component* component);
    void notifyDisable(Component* component);
    void refreshActive(Object* object);
    void addRoot(Object* object, Scene* scene);
    void removeRoot(Object* object);
    void markDestroy(Object* object);
    Scene* defaultScene();

    Engine& engine_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> components_;
    mutable std::unordered_map<const void*, TypeList> typeLists_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<DestroyTimer> destroyTimers_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistentScene_;
    Scene* activeScene_ = nullptr;
    Scene* buildTarget_ = nullptr;
    int buildDepth_ = 0;
};

} // namespace engine
