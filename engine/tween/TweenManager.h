#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class Engine;
}

namespace engine::tween {

// Runs every tween once a frame in the engine's Tweens phase, on the game clock or on
// unscaled time as each tween asks. One at a time; the helpers reach it through current().
class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager* current();

    // Starts running a tween (the helpers do this for you).
    void play(const TweenPtr& tween);
    // Kills every running tween bound to `target`; returns how many.
    int kill(const Lifetime& target, bool complete = false);
    int killAll(bool complete = false);
    std::size_t runningCount() const;

    void update(float gameDelta, float unscaledDelta);

private:
    Engine& engine_;
    std::vector<TweenPtr> tweens_;
    Subscription phase_;
};

} // namespace engine::tween
