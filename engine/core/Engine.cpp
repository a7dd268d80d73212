#include "engine/core/Engine.h"

#include "engine/core/Log.h"

#include <cstdlib>

// Frame order. Each frame of Engine::runFrame does, in turn:
//   1. clocks advance by the frame time (the game clock stands still in the background);
//      input was filled by the platform backend just before; the Interface phase turns it
//      into pointer events on the interface (so a touch on a button is known to everyone);
//      while the application is paused what began this frame goes no further than that
//   2. fixed steps: fixedUpdate on components, then the FixedStep phase (physics), at 50 Hz
//      of game time, catching up at most 5 steps a frame
//   3. start for components enabled since the last frame, then update
//   4. routines resumed: those waiting for the next frame, for elapsed time or a condition
//   5. the Animation phase: controllers, clip players, rig constraints, root motion
//   6. late update
//   7. tweens
//   8. routines waiting for the end of the frame
//   9. asynchronous scene loads polled (a due load builds its scene here)
//  10. timed destroys fall due; deferred destroys carried out
//  11. render
//  12. audio
//  13. the Store phase: the preference store is written when it changed during the frame

namespace engine {

namespace {
Engine* currentEngine = nullptr;
constexpr int kMaxFixedStepsPerFrame = 5;
const std::int64_t kFixedStepNanos = Clock::toNanos(Clock::kFixedStep);
} // namespace

Engine::Engine(EngineConfig config)
    : wallClock_(config.wallClock ? std::move(config.wallClock) : std::make_unique<SystemWallClock>()),
      random_(config.seed),
      world_(*this),
      routines_(clock_),
      scenes_(*this),
      templates_(world_) {
    if (currentEngine) {
        Log::error("a second engine was created while one runs");
        std::abort();
    }
    currentEngine = this;
}

Engine::~Engine() { currentEngine = nullptr; }

Engine& Engine::current() { return *currentEngine; }
bool Engine::exists() { return currentEngine != nullptr; }

void Engine::runFrame(double dtSeconds) {
    const std::int64_t dt = Clock::toNanos(dtSeconds);
    clock_.advance(dt);
    wallClock_->advance(dt);
    phase(FramePhase::Interface).raise();
    // Paused behind something else (the background, an advertisement): a tap on what covers
    // the game must not also reach the game.
    if (applicationPaused_) input_.withholdFromGame();

    runFixedSteps();
    world_.runStarts();
    world_.runUpdates();
    routines_.resumeFrameWaits();
    phase(FramePhase::Animation).raise();
    world_.runLateUpdates();
    phase(FramePhase::Tweens).raise();
    routines_.resumeEndOfFrame();
    scenes_.poll();
    world_.runDestroyTimers(clock_.gameNanos());
    world_.flushDestroys();
    phase(FramePhase::Render).raise();
    phase(FramePhase::Audio).raise();
    phase(FramePhase::Store).raise();
    input_.beginFrame();
}

void Engine::runFixedSteps() {
    fixedAccumulator_ += clock_.lastGameStepNanos();
    int steps = 0;
    while (fixedAccumulator_ >= kFixedStepNanos && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= kFixedStepNanos;
        fixedTime_ += Clock::kFixedStep;
        world_.runFixedUpdates();
        phase(FramePhase::FixedStep).raise();
        ++steps;
    }
    // A long stall is dropped rather than replayed over the next frames.
    if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ >= kFixedStepNanos) fixedAccumulator_ = 0;
}

void Engine::setApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    clock_.setStopped(paused);
    world_.broadcastApplicationPause(paused);
    applicationPauseChanged_.raise(paused);
}

void Engine::setApplicationFocused(bool focused) {
    world_.broadcastApplicationFocus(focused);
    applicationFocusChanged_.raise(focused);
}

void Engine::quit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
}

} // namespace engine
