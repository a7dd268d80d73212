/*
 * Keeps a component's enabled flag, routines and event subscriptions in step, handing the work to
 * the World and the routine scheduler. Both are reached through object_, which must be set first.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

Engine& Component::engine() const { return object_->world().engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before awake only the flag changes, with no notification.
    if (!awoken_ || destroyed_) return;
    World& world = object_->world();
    if (enabled && object_->activeInHierarchy()) {
        world.notifyEnable(this);
    } else if (!enabled) {
        world.notifyDisable(this);
    }
}

RoutineHandle Component::startRoutine(Routine routine) {
    // Only a live, active and enabled owner can run routines (from awake on), since its
    // disable is what stops them.
    if (destroyed_ || !enabled_ || !object_->activeInHierarchy()) return {};
    return engine().routines().start(this, std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& handle) { engine().routines().stop(handle); }

void Component::addEnabledListener(std::function<Subscription()> subscribe) {
    EnabledListener& listener = enabledListeners_.emplace_back(EnabledListener{std::move(subscribe), {}});
    // Added after the enable notification, a listener would otherwise stay deaf until the next
    // enable.
    if (enableNotified_) listener.live = listener.subscribe();
}

void Component::subscribeEnabledListeners() {
    for (EnabledListener& listener : enabledListeners_) listener.live = listener.subscribe();
}

void Component::dropEnabledListeners() {
    // Only the live subscription goes; the stored function stays to subscribe again at the next
    // enable.
    for (EnabledListener& listener : enabledListeners_) listener.live.reset();
}

void Component::stopAllRoutines() { engine().routines().stopAllOwnedBy(this); }

} // namespace engine
