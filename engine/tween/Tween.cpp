#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

TweenPtr Tween::setEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}

TweenPtr Tween::setDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return shared_from_this();
}

TweenPtr Tween::setLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return shared_from_this();
}

TweenPtr Tween::setRelative(bool relative) {
    relative_ = relative;
    return shared_from_this();
}

TweenPtr Tween::setUnscaledTime(bool unscaled) {
    unscaled_ = unscaled;
    return shared_from_this();
}

TweenPtr Tween::setTarget(const Lifetime& target) {
    target_ = target.lifeToken();
    hasTarget_ = true;
    return shared_from_this();
}

TweenPtr Tween::onUpdate(std::function<void()> callback) {
    onUpdate_ = std::move(callback);
    return shared_from_this();
}

TweenPtr Tween::onComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return shared_from_this();
}

bool Tween::isAlive() const { return !complete_ && !killed_ && !(hasTarget_ && target_.expired()); }

bool Tween::boundTo(const Lifetime& target) const {
    return hasTarget_ && !target_.expired() && !target_.owner_before(target.lifeToken()) && !target.lifeToken().owner_before(target_);
}

float Tween::fullDuration() const { return loops_ < 0 ? -1.0f : delay_ + duration_ * static_cast<float>(loops_); }

void Tween::goTo(float time) {
    if (!isAlive()) return;
    elapsed_ = std::max(0.0f, time);
    const float played = elapsed_ - delay_;
    if (played < 0.0f) return;
    if (!begun_) {
        begun_ = true;
        begin();
    }
    int loop = 0;
    float local = duration_;
    bool finished = false;
    if (duration_ <= 0.0f) {
        finished = true;
        loop = std::max(0, loops_ - 1);
    } else {
        loop = static_cast<int>(std::floor(played / duration_));
        // A hair of slack so that landing exactly on the end (kill with complete, a
        // sequence's last frame) counts as the end despite rounding.
        if (loops_ > 0 && (loop >= loops_ || played >= duration_ * static_cast<float>(loops_) - 1e-5f)) {
            loop = loops_ - 1;
            finished = true;
        } else {
            local = played - static_cast<float>(loop) * duration_;
        }
    }
    if (lastLoop_ >= 0 && loop != lastLoop_) {
        // Play the loop that just ended out to its end first, so nothing at its very end
        // (a sequence's last callback) is skipped.
        apply(evaluate(ease_, loopType_ == LoopType::Yoyo && lastLoop_ % 2 == 1 ? 0.0f : 1.0f), lastLoop_);
        if (loopType_ == LoopType::Restart) restartLoop();
    }
    lastLoop_ = loop;
    float t = duration_ > 0.0f ? local / duration_ : 1.0f;
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) t = 1.0f - t;
    apply(evaluate(ease_, t), loop);
    if (onUpdate_) onUpdate_();
    if (finished) finish();
}

void Tween::rewind() {
    if (killed_) return;
    complete_ = false;
    lastLoop_ = -1;
}

void Tween::finish() {
    complete_ = true;
    if (onComplete_) {
        // The callback may start new tweens or drop the last reference to this one.
        const auto keepAlive = shared_from_this();
        const auto callback = std::move(onComplete_);
        callback();
    }
}

void Tween::kill(bool complete) {
    if (!isAlive()) return;
    if (complete && loops_ > 0) {
        goTo(fullDuration());
    } else if (complete) {
        // An endless tween completes at the end of the loop it is in.
        if (!begun_) {
            begun_ = true;
            begin();
        }
        const int loop = std::max(lastLoop_, 0);
        apply(evaluate(ease_, loopType_ == LoopType::Yoyo && loop % 2 == 1 ? 0.0f : 1.0f), loop);
        finish();
    }
    killed_ = true;
}

} // namespace engine::tween
