#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

int Random::range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<std::int64_t> dist(min, static_cast<std::int64_t>(max) - 1);
    return static_cast<int>(dist(generator_));
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    // Draw on a grid of 2^24 steps that includes both ends.
    constexpr std::uint64_t kSteps = 1u << 24;
    const auto step = static_cast<float>(generator_() % (kSteps + 1));
    // min + (max - min) can round to just past max, so hold the top end.
    return std::min(max, min + (max - min) * (step / static_cast<float>(kSteps)));
}

} // namespace engine
