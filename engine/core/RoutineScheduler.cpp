/*
 * Runs coroutines in two passes, one for frame, time and condition waits and one for the end of
 * the frame. start runs a routine up to its first wait, and a later pass resumes its innermost
 * coroutine once that wait is due. Finishing or stopping destroys the coroutine, but its entry
 * stays listed as done until removeFinished runs at the end of a pass.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

namespace {
// The awaiters have no scheduler to ask, so they read time through this pointer, which start and
// both passes set before resuming anything.
const Clock* activeClock = nullptr;
}

namespace detail {
std::uint64_t currentFrame() { return activeClock ? activeClock->frameCount() : 0; }
std::int64_t currentGameNanos() { return activeClock ? activeClock->gameNanos() : 0; }
std::int64_t currentUnscaledNanos() { return activeClock ? activeClock->unscaledNanos() : 0; }
std::int64_t toNanos(double seconds) { return Clock::toNanos(seconds); }
} // namespace detail

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : routines_) {
        if (state->root) std::exchange(state->root, {}).destroy();
    }
    // If another scheduler has set its own clock since, that one must stay.
    if (activeClock == &clock_) activeClock = nullptr;
}

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
    activeClock = &clock_;
    auto handle = routine.release();
    if (!handle) return {};
    auto state = std::make_shared<RoutineState>();
    state->owner = owner;
    state->root = handle;
    state->leaf = handle;
    handle.promise().state = state.get();
    // Listed before its first run, so the routine can already be found by owner and stopped from
    // inside.
    routines_.push_back(state);
    resume(*state);
    return RoutineHandle(state);
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    auto state = handle.state().lock();
    if (!state || state->done) return;
    state->stopped = true;
    // A routine that stops itself is destroyed once it has suspended.
    if (!state->running) finishIfDone(*state);
}

void RoutineScheduler::stopAllOwnedBy(const Component* owner) {
    for (auto& state : routines_) {
        if (state->owner == owner && !state->done) stop(RoutineHandle(state));
    }
}

bool RoutineScheduler::isDue(const RoutineState& state) const {
    switch (state.wait) {
    // Suspended in frame 10, a routine is due from frame 11, even if another pass runs within
    // frame 10.
    case RoutineWait::NextFrame: return clock_.frameCount() > state.suspendedFrame;
    case RoutineWait::GameSeconds: return clock_.gameNanos() >= state.wakeAt;
    case RoutineWait::RealSeconds: return clock_.unscaledNanos() >= state.wakeAt;
    case RoutineWait::Until: return state.condition();
    case RoutineWait::While: return !state.condition();
    case RoutineWait::EndOfFrame:
    case RoutineWait::None: return false;
    }
    return false;
}

void RoutineScheduler::resume(RoutineState& state) {
    // Cleared before resuming, because the routine stores its next wait as it suspends; clearing
    // later would wipe that.
    state.wait = RoutineWait::None;
    state.condition = nullptr;
    state.running = true;
    state.leaf.resume();
    state.running = false;
    finishIfDone(state);
}

void RoutineScheduler::finishIfDone(RoutineState& state) {
    if (!state.stopped && !(state.root && state.root.done())) return;
    // Marked done and emptied before the destroy, so a stop called from a destructor inside the
    // coroutine returns at once.
    state.done = true;
    if (state.root) std::exchange(state.root, {}).destroy();
}

void RoutineScheduler::resumeFrameWaits() {
    activeClock = &clock_;
    // Routines started while resuming wait for the next pass.
    const std::size_t count = routines_.size();
    // Uses an index and a copied pointer, because a resumed routine may start another and
    // reallocate the vector.
    for (std::size_t i = 0; i < count; ++i) {
        auto state = routines_[i];
        if (!state->done && isDue(*state)) resume(*state);
    }
    removeFinished();
}

void RoutineScheduler::resumeEndOfFrame() {
    activeClock = &clock_;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto state = routines_[i];
        if (!state->done && state->wait == RoutineWait::EndOfFrame) resume(*state);
    }
    removeFinished();
}

void RoutineScheduler::removeFinished() {
    std::erase_if(routines_, [](const auto& state) { return state->done; });
}

std::size_t RoutineScheduler::runningCount() const {
    // A routine stopped between passes is still listed, so done entries are left out of the count.
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->done; }));
}

} // namespace engine
