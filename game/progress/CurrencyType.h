#pragma once

#include <cstdint>

namespace game {

// The currency whose icon a popup shows next to its text. Pearl has no icon.
enum class CurrencyType : std::int32_t { None = 0, Gold = 1, Gems = 2, Pearl = 3, Rewarded = 4, Ticket = 5 };

} // namespace game
