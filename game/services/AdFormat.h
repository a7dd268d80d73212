#pragma once

#include <string_view>

namespace game {

// The two kinds of advertisement the game shows.
enum class AdFormat { Interstitial, Rewarded };

// As the analytics service and the state JSON name them: "interstitial", "rewarded".
constexpr std::string_view AdFormatName(AdFormat format) { return format == AdFormat::Rewarded ? "rewarded" : "interstitial"; }

} // namespace game
