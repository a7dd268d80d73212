/*
 * Moves a clip's time forward on each tick and writes its sampled curves to the bound fields.
 */
#include "engine/anim/ClipPlayer.h"

#include "engine/anim/AnimationSystem.h"

namespace engine {

void ClipPlayer::onEnable() {
    entry_.join(*this);
}

void ClipPlayer::onDisable() {
    entry_.leave();
}

void ClipPlayer::play(float fromSeconds) {
    time_ = fromSeconds;
    playing_ = clip != nullptr;
    if (playing_) apply();
}

void ClipPlayer::apply() {
    const float t = clip->localTime(time_);
    for (const auto& f : clip->fields) {
        if (!f.curve.empty()) fields.set(f.field, f.curve.sample(t));
    }
}

void ClipPlayer::tick(float dt) {
    if (!playing_ || !clip) return;
    time_ += dt * speed;
    apply();
    if (!clip->loop && time_ >= clip->length) {
        // Cleared before the callback, so that onFinished can call play() again without the
        // restart being undone.
        playing_ = false;
        if (onFinished) onFinished();
    }
}

} // namespace engine
