/*
 * Checks the rivals' rules as plain calculations, with no booted game or world. Steering, score
 * comparison, tournament formulas, display texts and the stored ratings are each called with
 * literal values and compared with literal results. The tests share only a frame time and a helper
 * that makes directions, so they can run in any order.
 */
#include "engine/ui/RichText.h"
#include "game/rivals/LobbyView.h"
#include "game/rivals/Mans.h"
#include "game/rivals/PlayersRating.h"
#include "game/rivals/RivalSteering.h"
#include "game/rivals/TournamentRules.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace game {
namespace {

// Steering uses the frame time in seconds directly as the largest turn in radians, so one frame
// turns by at most 0.02 rad, about 1.15 degrees.
constexpr float kFrame = 0.02f;

// Gives a unit vector in the horizontal plane, with 0 degrees along +Z and 90 along +X.
// Multiplying it by a number sets the distance to the fish.
glm::vec3 Heading(float degrees) { return {std::sin(glm::radians(degrees)), 0, std::cos(glm::radians(degrees))}; }

// The range of 100 and the aim limit of 5 degrees both include their edge. Shooting and turning
// never go together, and a fish straight ahead but too far gives neither, so the rival just swims
// on.
TEST(RivalSteering, ShootsOnlyAtAFishAheadAndInRange) {
    struct Case {
        const char* name;
        glm::vec3 toFish;
        bool shoots, turns;
    };
    const Case cases[] = {
        {"99 ahead of range 100", Heading(0) * 99.0f, true, false},
        {"100 ahead, at the range", Heading(0) * 100.0f, true, false},
        {"101 ahead, out of range", Heading(0) * 101.0f, false, false},
        {"5 degrees off", Heading(5) * 50.0f, true, false},
        {"6 degrees off", Heading(6) * 50.0f, false, true},
        {"behind", Heading(180) * 20.0f, false, true},
    };
    for (const Case& c : cases) {
        const auto step = RivalSteering::Steer({0, 0, 1}, c.toFish, 100, 5, kFrame);
        EXPECT_EQ(step.shoot, c.shoots) << c.name;
        EXPECT_EQ(step.turned, c.turns) << c.name;
    }
}

TEST(RivalSteering, TurnsAtMostOneFrameTimeInRadiansAndKeepsSwimming) {
    const auto step = RivalSteering::Steer({0, 0, 1}, Heading(6) * 50.0f, 100, 5, kFrame);
    ASSERT_TRUE(step.turned);
    // The fish is 6 degrees off, but one frame covers only about 1.15 of them, leaving the rest
    // for later frames.
    EXPECT_NEAR(RivalSteering::AngleDegrees({0, 0, 1}, step.forward), glm::degrees(kFrame), 1e-3);
    // The new heading is fed back in on the next frame, so it has to stay a unit vector.
    EXPECT_NEAR(glm::length(step.forward), 1.0f, 1e-5);
    // A small turn left is the whole turn.
    const auto last = RivalSteering::RotateToward({0, 0, 1}, Heading(0.5f), kFrame);
    // Half a degree is less than a frame's turn, so the result lands on the target direction
    // instead of swinging past it.
    EXPECT_NEAR(RivalSteering::AngleDegrees(last, Heading(0.5f)), 0.0f, 1e-3);
    // Straight behind still turns, by a frame's worth.
    const auto back = RivalSteering::RotateToward({0, 0, 1}, {0, 0, -1}, kFrame);
    // Opposite vectors have a zero cross product, which gives no axis to turn around, so this case
    // needs an axis from elsewhere.
    EXPECT_NEAR(RivalSteering::AngleDegrees({0, 0, 1}, back), glm::degrees(kFrame), 1e-3);
    // A zero vector has no direction; the angle is defined as 0 so that no NaN comes from dividing
    // by its length.
    EXPECT_EQ(RivalSteering::AngleDegrees({0, 0, 0}, {1, 0, 0}), 0.0f);
}

// The result is the score difference times 100 as an integer: 3 against 2 gives 100. The
// difference of 0.004 is below one hundredth and counts as a tie. An entry compared with null
// ranks above it.
TEST(Mans, ComparesScoresInHundredths) {
    const Mans three(nullptr, "a", 1, 3.0f, 1.0f);
    const Mans threeAndABit(nullptr, "b", 1, 3.004f, 1.0f);
    const Mans two(nullptr, "c", 1, 2.0f, 1.0f);
    EXPECT_EQ(three.CompareTo(nullptr), 1);
    EXPECT_EQ(three.CompareTo(&two), 100);
    EXPECT_EQ(two.CompareTo(&three), -100);
    EXPECT_EQ(three.CompareTo(&threeAndABit), 0);
}

// The divisor is the leader's score but at least 5, so 3 of 3 fills 3/5 = 0.6 of the bar, and 0 of
// 0 does not divide by zero. The icon's height is the progress, limited to 0 to 1, times 52 minus
// 26.
TEST(TournamentRules, BarsScaleToTheLeaderButNeverBelowFive) {
    EXPECT_FLOAT_EQ(TournamentRules::Progress(3, 3), 0.6f);
    EXPECT_FLOAT_EQ(TournamentRules::Progress(5, 10), 0.5f);
    EXPECT_FLOAT_EQ(TournamentRules::Progress(0, 0), 0.0f);
    const std::pair<float, float> icons[] = {{-0.1f, -26}, {0, -26}, {0.5f, 0}, {1, 26}, {1.2f, 26}};
    for (const auto& [progress, height] : icons) EXPECT_FLOAT_EQ(TournamentRules::IconHeight(progress), height) << progress;
}

// The pause is returned whole or not at all: 29.9 seconds come back in full, while exactly 30
// gives nothing. A negative pause also gives 0, so the end time cannot move backwards.
TEST(TournamentRules, AnAdvertisementPauseShorterThanThirtySecondsIsGivenBack) {
    const std::pair<double, double> pauses[] = {{20, 20}, {29.9, 29.9}, {30, 0}, {40, 0}, {-3, 0}};
    for (const auto& [paused, back] : pauses) EXPECT_DOUBLE_EQ(TournamentRules::GivenBack(paused), back) << paused;
}

// The gain is indexed from 0, so index 0 is first place. Storing drops the fraction and limits the
// value to 32 bits before the cast, because converting an out-of-range number or NaN to an integer
// is undefined.
TEST(TournamentRules, RatingsAndTheirStoredForm) {
    EXPECT_EQ(TournamentRules::RatingGain(0), 10);
    EXPECT_EQ(TournamentRules::RatingGain(1), 5);
    EXPECT_EQ(TournamentRules::RatingGain(2), 3);
    EXPECT_EQ(TournamentRules::RatingGain(3), 2);
    EXPECT_EQ(TournamentRules::StoredRating(12.9), 12);
    EXPECT_EQ(TournamentRules::StoredRating(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(TournamentRules::StoredRating(-1e12), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(TournamentRules::StoredRating(std::nan("")), 0);
}

// Cyrillic letters take two bytes each in UTF-8, so five of them are ten bytes. A cut at byte 5
// would split the third letter and leave invalid text.
TEST(TournamentRules, NamesAreCutToFiveCharactersNotBytes) {
    const std::pair<const char*, const char*> names[] = {
        {"Marina", "Marin"}, {"Leo", "Leo"}, {"Sofia", "Sofia"}, {"Марина", "Марин"}, {"Вы", "Вы"}, {"", ""}};
    for (const auto& [name, shown] : names) EXPECT_EQ(TournamentRules::ShortName(name), shown) << name;
}

// Fractions are dropped, not rounded: 65.9 becomes 65, which is one minute and five seconds. Time
// below zero shows as 00:00.
TEST(TournamentRules, TheClockShowsMinutesAndSecondsInTwoDigits) {
    EXPECT_EQ(TournamentRules::ClockText(180), "03:00");
    EXPECT_EQ(TournamentRules::ClockText(65.9), "01:05");
    EXPECT_EQ(TournamentRules::ClockText(2.5), "00:02");
    EXPECT_EQ(TournamentRules::ClockText(-1), "00:00");
}

// The text is checked after parsing, as three runs. The spaces belong to the uncoloured runs on
// either side, so only the slash carries a colour.
TEST(LobbyView, TheMemberCounterGreysItsSlash) {
    const auto runs = engine::ui::parseRichText(LobbyView::MembersText(3, 4));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, U"3 ");
    EXPECT_FALSE(runs[0].color.has_value());
    EXPECT_EQ(runs[1].text, U"/");
    ASSERT_TRUE(runs[1].color.has_value());
    EXPECT_EQ(*runs[1].color, *engine::ui::parseHexColor("#b3bedb"));
    EXPECT_EQ(runs[2].text, U" 4");
}

// The exact text is compared because this is the saved form: the member names, their order and the
// whole-number values all matter when older records are read back.
TEST(PlayersRating, IsStoredAsOneObjectOfPlayersWithIntegerMembers) {
    const PlayersRating record{{{72, 35}, {7, 2}}};
    EXPECT_EQ(record.ToJson(), R"({"players":[{"equipmentType":72,"rating":35},{"equipmentType":7,"rating":2}]})");
    const auto back = PlayersRating::Parse(record.ToJson());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, record);
    ASSERT_NE(back->Find(7), nullptr);
    EXPECT_EQ(back->Find(7)->rating, 2);
    EXPECT_EQ(back->Find(45), nullptr);
}

// A wrong type anywhere rejects the whole record, even if just one player's member is bad. An
// object without a player list is still readable and gives an empty record.
TEST(PlayersRating, TextThatCannotBeReadCountsAsNone) {
    for (const char* text : {"", "{", "[]", R"({"players":{}})", R"({"players":[{"equipmentType":"x","rating":1}]})", "null"}) {
        EXPECT_FALSE(PlayersRating::Parse(text).has_value()) << text;
    }
    const auto empty = PlayersRating::Parse("{}");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->players.empty());
}

} // namespace
} // namespace game
