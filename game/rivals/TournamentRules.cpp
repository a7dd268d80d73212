/*
 * Holds the tournament's arithmetic and text formatting as functions of their arguments alone,
 * with no state between calls.
 */
#include "game/rivals/TournamentRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace game {

float TournamentRules::Progress(float score, float leaderScore) { return score / std::max(leaderScore, kMinScale); }

float TournamentRules::IconHeight(float progress) {
    if (progress < 0) return -26.0f;
    // Progress 0.25 gives -13; anything above 1 stays at the top.
    return std::min(progress, 1.0f) * 52.0f - 26.0f;
}

double TournamentRules::GivenBack(double pausedSeconds) {
    return pausedSeconds < kLongestPauseGivenBack && pausedSeconds > 0 ? pausedSeconds : 0.0;
}

// Integer division drops the fraction: position 3 gives 10 / 4 = 2.
int TournamentRules::RatingGain(int position) { return 10 / (position + 1); }

std::int32_t TournamentRules::StoredRating(double rating) {
    // NaN would pass through the clamp, and converting it to an integer is undefined, so it is
    // caught first.
    if (std::isnan(rating)) return 0;
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::trunc(rating), kLow, kHigh));
}

std::string TournamentRules::ShortName(const std::string& name) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A character starts at every byte that is not a UTF-8 continuation byte.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) {
            // The cut falls where the sixth character starts, so no multi-byte character is split.
            if (characters == kShownNameLength) return name.substr(0, i);
            ++characters;
        }
    }
    return name;
}

std::string TournamentRules::ClockText(double seconds) {
    // Fractions are dropped and negatives become zero: 125.7 gives "02:05".
    const long long whole = std::max(0LL, static_cast<long long>(seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
    return text;
}

} // namespace game
