#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

// Money and counters are 32-bit; a sum that would leave that range stops at its edge
// instead of wrapping a rich player's gold into debt.
inline std::int32_t SaturatingAdd(std::int32_t value, std::int64_t delta) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    delta = std::clamp(delta, kMin - kMax, kMax - kMin); // keeps the sum itself from overflowing
    return static_cast<std::int32_t>(std::clamp(static_cast<std::int64_t>(value) + delta, kMin, kMax));
}

} // namespace game
