/*
 * Steps the listed tweens in the engine's Tweens phase and drops those that are done. The
 * constructor records the instance in currentManager, which the helpers reach through current(),
 * and subscribes update to the phase. play only appends to tweens_; kill and killAll end tweens
 * but leave them in the list, and the next update erases them.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdlib>

namespace engine::tween {

namespace {
TweenManager* currentManager = nullptr;
}

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
    if (currentManager) {
        Log::error("a second tween manager was created while one runs");
        std::abort();
    }
    currentManager = this;
    phase_ = engine_.phase(FramePhase::Tweens).subscribe([this] {
        const Clock& clock = engine_.clock();
        update(clock.deltaTime(), clock.unscaledDeltaTime());
    });
}

TweenManager::~TweenManager() { currentManager = nullptr; }

TweenManager* TweenManager::current() { return currentManager; }

void TweenManager::play(const TweenPtr& tween) {
    if (tween) tweens_.push_back(tween);
}

void TweenManager::update(float gameDelta, float unscaledDelta) {
    // Tweens started by callbacks during this pass begin next frame.
    const std::size_t count = tweens_.size();
    // Goes by index and copies the pointer, because a callback may call play and make tweens_
    // reallocate during the loop.
    for (std::size_t i = 0; i < count; ++i) {
        const TweenPtr tween = tweens_[i];
        if (tween->nested() || !tween->isAlive()) continue;
        tween->advance(tween->unscaledTime() ? unscaledDelta : gameDelta);
    }
    std::erase_if(tweens_, [](const TweenPtr& t) { return t->nested() || !t->isAlive(); });
}

int TweenManager::kill(const Lifetime& target, bool complete) {
    int killed = 0;
    // Killing with complete runs onComplete, which may call play, so the loop walks a copy.
    const std::vector<TweenPtr> snapshot = tweens_;
    for (const TweenPtr& tween : snapshot) {
        if (tween->isAlive() && !tween->nested() && tween->boundTo(target)) {
            tween->kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::killAll(bool complete) {
    int killed = 0;
    const std::vector<TweenPtr> snapshot = tweens_;
    // Aliveness is tested as each tween's turn comes, so one that an earlier callback ended is not
    // counted.
    for (const TweenPtr& tween : snapshot) {
        if (tween->isAlive() && !tween->nested()) {
            tween->kill(complete);
            ++killed;
        }
    }
    return killed;
}

std::size_t TweenManager::runningCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) { return t->isAlive() && !t->nested(); }));
}

} // namespace engine::tween
