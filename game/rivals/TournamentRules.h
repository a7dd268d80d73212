#pragma once

#include <cstdint>
#include <string>

namespace game {

// The small rules of a tournament, apart so they are checked on their own.
struct TournamentRules {
    // The bars are scaled to the leader's score, but never to less than this.
    static constexpr float kMinScale = 5.0f;
    // A pause for an advertisement this long or longer is not given back.
    static constexpr double kLongestPauseGivenBack = 30.0;
    static constexpr int kRatedPlaces = 4;
    static constexpr std::size_t kShownNameLength = 5;

    // A bar's fill for a score against the leader's.
    static float Progress(float score, float leaderScore);
    // The fish icon's height on a bar of that fill: -26 empty, +26 full.
    static float IconHeight(float progress);
    // The seconds a pause gives back to the clock.
    static double GivenBack(double pausedSeconds);
    // Rating points for a place counted from 0: 10, 5, 3, 2.
    static int RatingGain(int position);
    // A rating as the stored integer, saturating at the 32-bit range.
    static std::int32_t StoredRating(double rating);
    // The first five characters (not bytes) of a name.
    static std::string ShortName(const std::string& name);
    // "mm:ss" of a number of seconds, each two digits.
    static std::string ClockText(double seconds);
};

} // namespace game
