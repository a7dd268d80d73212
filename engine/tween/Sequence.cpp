/*
 * Plays tweens and callbacks on one shared timeline. The building methods store parts with a start
 * time and stretch the length to cover them; apply turns eased progress into a time and drives
 * each part to its own local time, in the order added rather than by start time. restartLoop
 * readies the parts for another pass.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace engine::tween {

namespace {

constexpr float kTimeSlack = 1e-5f;

// How long a part runs on the timeline: an endless part counts one loop.
float span(const Tween& tween) {
    // A negative full duration marks an endless tween: with delay 0.5 and duration 2 it takes up
    // 2.5.
    const float full = tween.fullDuration();
    return full < 0.0f ? tween.delay() + tween.duration() : full;
}

} // namespace

SequencePtr Sequence::add(float at, const TweenPtr& tween) {
    if (!tween) return self();
    tween->setNested();
    parts_.push_back({at, tween, {}, false});
    grow(at + span(*tween));
    return self();
}

void Sequence::grow(float end) {
    length_ = std::max(length_, end);
    setDuration(length_);
}

SequencePtr Sequence::append(const TweenPtr& tween) {
    // Kept for join. Appending 2 s to an empty sequence and joining 3 s starts both at 0, and the
    // next append starts at 3.
    lastAppendAt_ = length_;
    return add(length_, tween);
}

SequencePtr Sequence::join(const TweenPtr& tween) { return add(lastAppendAt_, tween); }

SequencePtr Sequence::insert(float at, const TweenPtr& tween) { return add(std::max(0.0f, at), tween); }

SequencePtr Sequence::appendInterval(float seconds) {
    grow(length_ + std::max(0.0f, seconds));
    return self();
}

SequencePtr Sequence::appendCallback(std::function<void()> callback) { return insertCallback(length_, std::move(callback)); }

SequencePtr Sequence::insertCallback(float at, std::function<void()> callback) {
    // The null tween is what marks a part as a callback in apply.
    parts_.push_back({std::max(0.0f, at), nullptr, std::move(callback), false});
    grow(std::max(0.0f, at));
    return self();
}

void Sequence::apply(float eased, int /*loop*/) {
    const float t = eased * length_;
    // Index loop: a callback may append to this sequence.
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        Part& part = parts_[i];
        if (!part.tween) {
            // Frame times add up with rounding: a callback due at 1 s must not wait a frame.
            if (!part.reached && t >= part.at - kTimeSlack) {
                // Set before the call, so a callback that leads back into apply does not run
                // twice. It stays set until restartLoop, even if time moves backwards.
                part.reached = true;
                if (part.callback) {
                    // Copied because an append inside the callback can move parts_ and leave part
                    // dangling.
                    const auto callback = part.callback;
                    callback();
                }
            }
            continue;
        }
        const TweenPtr tween = part.tween;
        const float local = t - part.at;
        // A tween not yet begun is left alone before its start. One that has begun is clamped to 0
        // instead, so moving time backwards returns it to its start.
        if (local < 0.0f && !tween->begun()) continue;
        const float clamped = std::clamp(local, 0.0f, span(*tween));
        if (tween->isComplete() && clamped < span(*tween)) tween->rewind();
        tween->goTo(clamped);
    }
}

void Sequence::restartLoop() {
    // Runs backwards so that the part added first is reset last, and its start stands where
    // several parts set the same thing.
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
        it->reached = false;
        if (it->tween && it->tween->begun()) {
            it->tween->rewind();
            it->tween->goTo(0.0f);
        }
    }
}

} // namespace engine::tween
