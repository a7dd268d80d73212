#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/FieldBindings.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Component.h"

#include <functional>
#include <memory>

namespace engine {

// Plays one clip's field curves on bound component fields over time (a glow that pulses,
// a bar that fills), without a controller. A looping clip plays until stopped; another
// stops at its end, leaving its last values, and calls onFinished.
class ClipPlayer : public Component {
public:
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    FieldBindings fields;
    std::function<void()> onFinished;

    void play(float fromSeconds = 0.0f);
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }

    void tick(float dt);

    void onEnable() override;
    void onDisable() override;

private:
    void apply();

    float time_ = 0.0f;
    bool playing_ = false;
    AnimationSystemEntry<ClipPlayer> entry_;
};

} // namespace engine
