/*
 * Accumulates frame time in integer nanoseconds on an unscaled and a scaled clock, and reads the
 * system calendar clock.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {

std::int64_t Clock::toNanos(double seconds) {
    return static_cast<std::int64_t>(std::llround(seconds * kNanosPerSecond));
}

void Clock::advance(std::int64_t unscaledNanos) {
    ++frameCount_;
    unscaledNanos_ += unscaledNanos;
    unscaledDeltaTime_ = static_cast<float>(toSeconds(unscaledNanos));
    const double scale = stopped_ ? 0.0 : timeScale_;
    // Scale 1 passes the integer through untouched; at 0.5 a frame of 16666667 ns rounds to
    // 8333334.
    lastGameStep_ = scale == 1.0 ? unscaledNanos : static_cast<std::int64_t>(std::llround(unscaledNanos * scale));
    gameNanos_ += lastGameStep_;
    deltaTime_ = static_cast<float>(toSeconds(lastGameStep_));
}

std::int64_t SystemWallClock::nowUnixNanos() const {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace engine
