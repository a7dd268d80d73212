#pragma once

#include <array>
#include <string_view>

// The tasks that game events name exactly (the rest are found by words in their names). The
// task list must hold each of them under exactly this name.
namespace game::TutorialTaskNames {

inline constexpr std::string_view kAirSupply = "Surf up to replenish your air supply";
inline constexpr std::string_view kTournamentStart = "Take part in the tournament";
inline constexpr std::string_view kFirstPlace = "Take 1st place in the tournament";
inline constexpr std::string_view kSecondPlace = "Take 2nd place in the tournament";
inline constexpr std::string_view kThirdPlace = "Take 3rd place in the tournament";

inline constexpr std::array<std::string_view, 5> kNamed{kAirSupply, kTournamentStart, kFirstPlace, kSecondPlace, kThirdPlace};

// The words by which the other events find their tasks.
inline constexpr std::string_view kShootWord = "Shoot";
inline constexpr std::string_view kBuyWord = "Buy";
inline constexpr std::string_view kSellWord = "Sell";
inline constexpr std::string_view kGoToWord = "Go to";

} // namespace game::TutorialTaskNames
