#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Points in the frame where the other engine modules (interface input, physics, animation,
// tweens, renderer, audio, the store's writer) do their work; see the frame order in Engine.cpp.
enum class FramePhase { FixedStep, Animation, Tweens, Render, Audio, Interface, Store, Count };

// Per-engine state of a module outside the core (the physics world, the animation system),
// made on first use by Engine::module<T>() from the engine and destroyed with it, after
// every object, so components may still unregister from it as they go.
class EngineModule {
public:
    virtual ~EngineModule() = default;
};

struct EngineConfig {
    std::uint64_t seed = 1;
    std::unique_ptr<WallClock> wallClock; // system clock when absent
};

// The runtime: clocks, random source, input, objects and scenes, routines, and the frame loop.
// There is one at a time; game code reaches it through Engine::current().
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    World& world() { return world_; }
    SceneManager& scenes() { return scenes_; }
    Templates& templates() { return templates_; }
    RoutineScheduler& routines() { return routines_; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    WallClock& wallClock() { return *wallClock_; }
    Random& random() { return random_; }
    Input& input() { return input_; }

    Event<>& phase(FramePhase phase) { return phases_[static_cast<std::size_t>(phase)]; }

    template <typename T>
    T& module() {
        for (const auto& m : modules_) {
            if (auto* typed = dynamic_cast<T*>(m.get())) return *typed;
        }
        modules_.push_back(std::make_unique<T>(*this));
        return static_cast<T&>(*modules_.back());
    }

    // Runs one frame of `dtSeconds` of unscaled time.
    void runFrame(double dtSeconds);
    double fixedTime() const { return fixedTime_; }

    // Application in the background / without focus: the game clock and audio stop and
    // components hear of it. The game's own pause flag is not touched.
    void setApplicationPaused(bool paused);
    void setApplicationFocused(bool focused);
    bool applicationPaused() const { return applicationPaused_; }
    // Raised with the new state after the components heard of it, for modules outside the
    // object tree.
    Event<bool>& applicationPauseChanged() { return applicationPauseChanged_; }
    Event<bool>& applicationFocusChanged() { return applicationFocusChanged_; }

    void quit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

private:
    void runFixedSteps();

    std::vector<std::unique_ptr<EngineModule>> modules_; // first, so it outlives the objects
    Clock clock_;
    std::unique_ptr<WallClock> wallClock_;
    Random random_;
    Input input_;
    World world_;
    RoutineScheduler routines_; // after the world, so routine frames go before the objects
    SceneManager scenes_;
    Templates templates_;
    std::array<Event<>, static_cast<std::size_t>(FramePhase::Count)> phases_;
    Event<bool> applicationPauseChanged_;
    Event<bool> applicationFocusChanged_;
    std::int64_t fixedAccumulator_ = 0;
    double fixedTime_ = 0;
    bool applicationPaused_ = false;
    bool quitRequested_ = false;
    int exitCode_ = 0;
};

} // namespace engine
