#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;

enum class RoutineWait { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, While };

// What a running routine is waiting for. Shared by a routine and every routine it awaits,
// so the scheduler always resumes the innermost one.
struct RoutineState {
    RoutineWait wait = RoutineWait::None;
    std::int64_t wakeAt = 0;         // game or unscaled nanoseconds, by `wait`
    std::uint64_t suspendedFrame = 0;
    std::function<bool()> condition; // for Until and While
    std::coroutine_handle<> leaf;    // the innermost suspended routine
    std::coroutine_handle<> root;
    Component* owner = nullptr;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

// The return type of a routine function: `Routine fade() { co_await seconds(1); }`.
// A routine does nothing until a component starts it or another routine awaits it.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                    auto next = self.promise().continuation;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    // Awaiting a routine runs it inside the caller until it finishes.
    auto operator co_await() && noexcept {
        struct Awaiter {
            Handle child;
            bool await_ready() noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept {
                child.promise().continuation = parent;
                child.promise().state = parent.promise().state;
                child.promise().state->leaf = child;
                return child;
            }
            void await_resume() noexcept {}
        };
        return Awaiter{handle_};
    }

    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void destroy() {
        if (handle_) std::exchange(handle_, {}).destroy();
    }
    Handle handle_;
};

// A started routine, as its owner sees it. Reads as done once it has finished or stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool done() const {
        auto state = state_.lock();
        return !state || state->done || state->stopped;
    }
    bool running() const { return !done(); }
    std::weak_ptr<RoutineState> state() const { return state_; }

private:
    std::weak_ptr<RoutineState> state_;
};

namespace detail {
// The scheduler needs the frame number when a routine suspends, to resume it no earlier
// than the next frame.
std::uint64_t currentFrame();
std::int64_t toNanos(double seconds);
std::int64_t currentGameNanos();
std::int64_t currentUnscaledNanos();

struct WaitAwaiter {
    RoutineWait wait;
    double duration = 0;
    std::function<bool()> condition;

    bool await_ready() const {
        if (wait == RoutineWait::Until) return condition();
        if (wait == RoutineWait::While) return !condition();
        return false;
    }
    void await_suspend(Routine::Handle self) {
        RoutineState& state = *self.promise().state;
        state.wait = wait;
        state.leaf = self;
        state.suspendedFrame = currentFrame();
        state.condition = std::move(condition);
        if (wait == RoutineWait::GameSeconds) state.wakeAt = currentGameNanos() + toNanos(duration);
        if (wait == RoutineWait::RealSeconds) state.wakeAt = currentUnscaledNanos() + toNanos(duration);
    }
    void await_resume() const {}
};
} // namespace detail

// Resume in the next frame, after the updates.
inline detail::WaitAwaiter next_frame() { return {RoutineWait::NextFrame, 0, {}}; }
// Resume at the end of this frame, after late updates and tweens.
inline detail::WaitAwaiter end_of_frame() { return {RoutineWait::EndOfFrame, 0, {}}; }
// Resume once `s` seconds of game time have passed (the game clock stops in the background).
inline detail::WaitAwaiter seconds(double s) { return {RoutineWait::GameSeconds, s, {}}; }
// Resume once `s` seconds of unscaled time have passed.
inline detail::WaitAwaiter real_seconds(double s) { return {RoutineWait::RealSeconds, s, {}}; }
// Go on at once when `pred` holds, else test it once a frame.
inline detail::WaitAwaiter until(std::function<bool()> pred) { return {RoutineWait::Until, 0, std::move(pred)}; }
// Wait while `pred` holds, testing once a frame.
inline detail::WaitAwaiter while_(std::function<bool()> pred) { return {RoutineWait::While, 0, std::move(pred)}; }

} // namespace engine
