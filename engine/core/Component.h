#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class Object;
class Transform;

// Behaviour attached to an object. The World calls the hooks in this order: awake when the
// object first becomes active, onEnable/onDisable as the active or enabled state changes,
// start before the first update, then update / fixedUpdate / lateUpdate, and onDestroy.
class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override;

    Object& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enableNotified_; }
    bool started() const { return started_; }

    // Routines belong to this component and stop when it is disabled or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // Hears `event` for as long as this component is enabled: subscribed at every enable,
    // dropped at every disable and with the component, so no subscribe/reset pair is written
    // by hand. Call it once per event (from awake or a set-up call, not from onEnable). An
    // event that ends before the component is simply no longer heard.
    template <typename... Args, typename Handler>
    void listenWhileEnabled(Event<Args...>& event, Handler handler) {
        addEnabledListener([source = event.source(), handler = std::move(handler)] { return source.subscribe(handler); });
    }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onTriggerEnter(Object& /*other*/) {}
    virtual void onTriggerExit(Object& /*other*/) {}
    virtual void onCollisionEnter(Object& /*other*/) {}

private:
    friend class World;
    friend class Object;

    struct EnabledListener {
        std::function<Subscription()> subscribe;
        Subscription live;
    };
    void addEnabledListener(std::function<Subscription()> subscribe);
    void subscribeEnabledListeners();
    void dropEnabledListeners();

    std::vector<EnabledListener> enabledListeners_;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false; // onEnable called and not yet matched by onDisable
    bool destroyPending_ = false;
    bool destroyed_ = false;
};

} // namespace engine
