#pragma once

#include <cstdint>

namespace engine {

// Frame clocks kept in whole nanoseconds so that N frames of a fixed step add up exactly.
class Clock {
public:
    static constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
    static constexpr double kFixedStep = 0.02; // physics runs at 50 Hz

    // Moves the clocks on by one frame of `unscaledNanos`. While stopped (application in the
    // background) the game clock stands still; unscaled time keeps running.
    void advance(std::int64_t unscaledNanos);

    double time() const { return toSeconds(gameNanos_); }
    double unscaledTime() const { return toSeconds(unscaledNanos_); }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    std::uint64_t frameCount() const { return frameCount_; }

    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
    bool stopped() const { return stopped_; }
    void setStopped(bool stopped) { stopped_ = stopped; }

    std::int64_t gameNanos() const { return gameNanos_; }
    std::int64_t unscaledNanos() const { return unscaledNanos_; }
    std::int64_t lastGameStepNanos() const { return lastGameStep_; }

    static double toSeconds(std::int64_t nanos) { return static_cast<double>(nanos) / kNanosPerSecond; }
    static std::int64_t toNanos(double seconds);

private:
    std::int64_t gameNanos_ = 0;
    std::int64_t unscaledNanos_ = 0;
    std::int64_t lastGameStep_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    std::uint64_t frameCount_ = 0;
    double timeScale_ = 1.0;
    bool stopped_ = false;
};

// The device's calendar clock. Real in a window; in headless runs it is virtual and moves
// with simulated time, so pacing that reads the wall clock is testable frame by frame.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual std::int64_t nowUnixNanos() const = 0;
    virtual void advance(std::int64_t /*nanos*/) {}
    double nowSeconds() const { return Clock::toSeconds(nowUnixNanos()); }
};

class SystemWallClock final : public WallClock {
public:
    std::int64_t nowUnixNanos() const override;
};

class VirtualWallClock final : public WallClock {
public:
    explicit VirtualWallClock(std::int64_t startUnixNanos) : now_(startUnixNanos) {}
    std::int64_t nowUnixNanos() const override { return now_; }
    void advance(std::int64_t nanos) override { now_ += nanos; }

private:
    std::int64_t now_;
};

} // namespace engine
