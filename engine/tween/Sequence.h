#pragma once

#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::tween {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

// Tweens and callbacks laid out on one timeline. append puts a part after everything so
// far; join runs it alongside the part appended last; insert places it at a time; intervals
// leave gaps. A sequence runs at constant speed unless given an ease, and it may loop
// (a restart puts every part back to its start).
class Sequence : public Tween {
public:
    Sequence() : Tween(0.0f) { setEaseDefault(Ease::Linear); }

    SequencePtr append(const TweenPtr& tween);
    SequencePtr join(const TweenPtr& tween);
    SequencePtr insert(float at, const TweenPtr& tween);
    SequencePtr appendInterval(float seconds);
    SequencePtr appendCallback(std::function<void()> callback);
    SequencePtr insertCallback(float at, std::function<void()> callback);

    float length() const { return length_; }

protected:
    void apply(float eased, int loop) override;
    void restartLoop() override;

private:
    struct Part {
        float at;
        TweenPtr tween;
        std::function<void()> callback;
        bool reached = false;
    };
    SequencePtr add(float at, const TweenPtr& tween);
    SequencePtr self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }
    void grow(float end);

    std::vector<Part> parts_;
    float length_ = 0.0f;
    float lastAppendAt_ = 0.0f;
};

} // namespace engine::tween
