#pragma once

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace engine::tween {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType {
    Restart,     // each loop starts again from the start value
    Yoyo,        // every other loop runs backwards
    Incremental, // each loop carries on from where the last one ended
};

// A change over time. Created through the helpers (which start it on the tween manager);
// set up by chaining: tween::fill(image, 1, 1.5f)->setEase(Ease::Linear)->onComplete(...).
// The start value is read when the tween starts (after its delay). Bound to a target, it dies
// silently with it. Times run on the game clock unless set to unscaled time.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    explicit Tween(float duration) : duration_(duration < 0.0f ? 0.0f : duration) {}
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    TweenPtr setEase(Ease ease);
    TweenPtr setDelay(float seconds);
    // Loops: -1 repeats for ever.
    TweenPtr setLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    TweenPtr setRelative(bool relative = true);
    TweenPtr setUnscaledTime(bool unscaled = true);
    TweenPtr setTarget(const Lifetime& target);
    TweenPtr onUpdate(std::function<void()> callback);
    TweenPtr onComplete(std::function<void()> callback);

    // Stops the tween; with `complete` it jumps to its end value first and calls onComplete.
    void kill(bool complete = false);

    bool isAlive() const; // not finished, not killed, target alive
    bool isComplete() const { return complete_; }
    bool begun() const { return begun_; } // its delay is over and its start value read
    bool unscaledTime() const { return unscaled_; }
    bool boundTo(const Lifetime& target) const;
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    // Delay plus every loop; a negative value for ever.
    float fullDuration() const;
    float elapsed() const { return elapsed_; }
    Ease ease() const { return ease_; }

    // Moves on by dt seconds.
    void advance(float dt) { goTo(elapsed_ + dt); }
    // Puts the tween at `time` seconds after it was created (delay included).
    void goTo(float time);

    // Taken into a sequence: the manager no longer runs it on its own.
    bool nested() const { return nested_; }
    void setNested() { nested_ = true; }
    // Makes a finished tween playable again from where its sequence puts it; the start
    // value read when it first began is kept.
    void rewind();

protected:
    // Reads the start value.
    virtual void begin() {}
    // Sets the value at eased progress `eased` of loop number `loop`.
    virtual void apply(float eased, int loop) = 0;
    // Called when a restarting loop begins again (sequences rewind their parts).
    virtual void restartLoop() {}
    bool relative() const { return relative_; }
    LoopType loopType() const { return loopType_; }
    void setEaseDefault(Ease ease) { ease_ = ease; }
    void setDuration(float seconds) { duration_ = seconds < 0.0f ? 0.0f : seconds; }

private:
    void finish();

    float duration_;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool relative_ = false;
    bool unscaled_ = false;
    bool hasTarget_ = false;
    std::weak_ptr<char> target_;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
    float elapsed_ = 0.0f;
    int lastLoop_ = -1;
    bool begun_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool nested_ = false;
};

} // namespace engine::tween
