/*
 * Pins down the engine services that have to repeat exactly: clock, random numbers, culture
 * formatting and guids. Engines here run on a virtual wall clock and a fixed seed, so time moves
 * only with runFrame and a seed fixes the whole sequence. The random tests cover range ends and
 * forks, and guids draw on the same generator. Culture tests are tables of inputs and exact texts,
 * plus a round trip through the parser.
 */
#include "engine/core/Culture.h"
#include "engine/core/Engine.h"
#include "engine/core/Guid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr std::int64_t kStartUnixNanos = 1'700'000'000'000'000'000;

// The config owns its wall clock through a unique_ptr and cannot be copied, so each engine gets a
// fresh one.
EngineConfig virtualConfig(std::uint64_t seed = 1) {
    EngineConfig config;
    config.seed = seed;
    config.wallClock = std::make_unique<VirtualWallClock>(kStartUnixNanos);
    return config;
}

TEST(ClockTest, FiftyFramesOfTwentyMillisecondsAreExactlyOneSecond) {
    Engine engine(virtualConfig());
    for (int i = 0; i < 50; ++i) engine.runFrame(0.02);
    const Clock& clock = engine.clock();
    // Compared exactly on purpose: adding 0.02 as a floating-point number could drift, while whole
    // nanoseconds cannot, 50 * 20,000,000 being exactly 1,000,000,000.
    EXPECT_EQ(clock.time(), 1.0);
    EXPECT_EQ(clock.unscaledTime(), 1.0);
    EXPECT_EQ(clock.frameCount(), 50u);
    EXPECT_EQ(clock.deltaTime(), 0.02f);
    EXPECT_EQ(engine.wallClock().nowUnixNanos() - kStartUnixNanos, Clock::kNanosPerSecond);
}

TEST(ClockTest, TimeScaleStretchesGameTimeOnly) {
    Engine engine(virtualConfig());
    Clock& clock = engine.clock();
    clock.setTimeScale(0.5);
    EXPECT_EQ(clock.timeScale(), 0.5);
    for (int i = 0; i < 50; ++i) engine.runFrame(0.02);
    // Half speed turns the second of real frames into 0.5 s of game time, 0.01 s a frame, while
    // the unscaled clock runs on as before.
    EXPECT_EQ(clock.time(), 0.5);
    EXPECT_EQ(clock.unscaledTime(), 1.0);
    EXPECT_EQ(clock.deltaTime(), 0.01f);
    EXPECT_EQ(clock.unscaledDeltaTime(), 0.02f);

    clock.setTimeScale(-2); // read as a stop, never as time running back
    EXPECT_EQ(clock.timeScale(), 0.0);
    engine.runFrame(0.02);
    EXPECT_EQ(clock.time(), 0.5);

    clock.setTimeScale(3);
    engine.runFrame(0.02);
    // One frame at triple speed adds 0.06 to the 0.5 that stood still during the stop.
    EXPECT_NEAR(clock.time(), 0.56, 1e-12);
}

TEST(ClockTest, ApplicationPauseStopsTheGameClockButNotUnscaledOrWallTime) {
    Engine engine(virtualConfig());
    engine.runFrame(0.02);
    engine.setApplicationPaused(true);
    EXPECT_TRUE(engine.applicationPaused());
    EXPECT_TRUE(engine.clock().stopped());
    // Ten paused frames add 0.2 s to unscaled and wall time, making 0.22 with the first frame,
    // while game time stays at 0.02.
    for (int i = 0; i < 10; ++i) engine.runFrame(0.02);
    EXPECT_EQ(engine.clock().time(), 0.02);
    EXPECT_NEAR(engine.clock().unscaledTime(), 0.22, 1e-12);
    EXPECT_EQ(engine.wallClock().nowUnixNanos() - kStartUnixNanos, Clock::toNanos(0.22));
    EXPECT_EQ(engine.clock().timeScale(), 1.0) << "the game's own time scale is left alone";

    engine.setApplicationPaused(false);
    engine.runFrame(0.02);
    // Only the frames before and after the pause count, 0.02 + 0.02; the paused time is not caught
    // up.
    EXPECT_NEAR(engine.clock().time(), 0.04, 1e-12);
}

TEST(RandomTest, IntegerRangeIncludesTheLowerBoundAndNeverTheUpper) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 10'000; ++i) {
        const int v = random.range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The values -3 to 3 make seven. With 10,000 draws from a fixed seed, a missing one points to
    // a wrong range, not to bad luck.
    EXPECT_EQ(seen.size(), 7u);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(random.range(0, 1), 0);
        // The width of this range, 2^32 - 1, does not fit in an int, so it has to be computed in a
        // wider or unsigned type.
        ASSERT_NE(random.range(INT_MIN, INT_MAX), INT_MAX);
    }
    // An empty or reversed range gives its lower bound instead of failing or dividing by zero.
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 2), 5);
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
    Random random(3);
    const std::pair<float, float> ranges[] = {{0, 1}, {-1.3f, 0.7f}, {-3.7f, 5.1f}, {100, 100.5f}, {-1e6f, 1e6f}};
    for (const auto& [low, high] : ranges) {
        SCOPED_TRACE(testing::Message() << "[" << low << ", " << high << "]");
        // Each starts at the opposite end, so the first draw replaces both unless it lies right on
        // an end.
        float least = high, most = low;
        for (int i = 0; i < 20'000; ++i) {
            const float v = random.range(low, high);
            ASSERT_GE(v, low);
            // Unlike the integer range, the upper end itself is allowed here.
            ASSERT_LE(v, high);
            least = std::min(least, v);
            most = std::max(most, v);
        }
        // Also asks that the draws come within a thousandth of both ends, so a generator that
        // stays in the middle fails. For 100 to 100.5 that is 0.0005.
        EXPECT_LT(least - low, (high - low) * 1e-3f);
        EXPECT_LT(high - most, (high - low) * 1e-3f);
    }
    EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.range(2.5f, 1.0f), 2.5f);
}

TEST(RandomTest, FloatRangeCanLandExactlyOnItsUpperEnd) {
    // This seed's first draw is the top of the float grid. -1.3 + (0.7 - -1.3) rounds to just
    // above 0.7 in float arithmetic, so the top must be reached without overshooting.
    constexpr std::uint64_t kSeedDrawingTheTop = 40838795;
    // The seed is tied to how Random turns bits into floats. After a change there, another seed
    // that draws the top has to be found.
    Random random(kSeedDrawingTheTop);
    EXPECT_EQ(random.range(-1.3f, 0.7f), 0.7f);
    // A fresh generator repeats the same first draw, showing that it really is 1.0, so the check
    // above did hit the upper end.
    Random again(kSeedDrawingTheTop);
    EXPECT_EQ(again.value(), 1.0f);
}

// Mixes integer, float and raw draws, 60 values in all, so a difference in any of the three shows.
// It takes the generator by reference and moves it on, so a second call gives the following
// values.
std::vector<std::uint64_t> draws(Random& random) {
    std::vector<std::uint64_t> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(static_cast<std::uint64_t>(random.range(0, 1'000'000)));
        out.push_back(static_cast<std::uint64_t>(random.range(0.0f, 1.0f) * 1e6f));
        out.push_back(random.nextBits());
    }
    return out;
}

TEST(RandomTest, SameSeedGivesTheSameSequenceAndForksAreReproducible) {
    Random a(42), b(42), c(43);
    const std::vector<std::uint64_t> fromA = draws(a);
    EXPECT_EQ(fromA, draws(b));
    EXPECT_NE(fromA, draws(c));

    // Both parents have made the same draws by now, so they fork from equal states.
    Random forkA = a.fork();
    Random forkB = b.fork();
    EXPECT_EQ(draws(forkA), draws(forkB));
    EXPECT_EQ(draws(a), draws(b)) << "forking takes one draw, the same on both";
    // A child must not replay its parent's sequence, or two systems fed from them would move in
    // step.
    Random parent(42);
    Random child = parent.fork();
    EXPECT_NE(draws(child), draws(parent));
}

TEST(RandomTest, EngineSourceIsSeededFromTheConfig) {
    std::vector<std::uint64_t> first;
    {
        Engine engine(virtualConfig(99));
        first = draws(engine.random());
    }
    // Matches only if the engine draws nothing itself while starting up; a single draw there would
    // shift the whole sequence.
    Random expected(99);
    EXPECT_EQ(first, draws(expected));
}

TEST(CultureTest, FormatN0GroupsThousandsTheCulturesWay) {
    struct Case {
        const char* culture;
        std::int64_t value;
        const char* text;
    };
    // The rows around 999 and 1000 check where the first separator appears, and the negative ones
    // that none follows the sign. INT64_MIN has no positive counterpart in 64 signed bits, so its
    // digits need an unsigned magnitude. The Russian separator is a no-break space.
    const Case cases[] = {
        {"en", 1234567, "1,234,567"},
        {"ru", 1234567, "1\u00A0234\u00A0567"},
        {"tr", 1234567, "1.234.567"},
        {"es", 1234567, "1.234.567"},
        {"pt-BR", 1234567, "1.234.567"},
        {"id", 1234567, "1.234.567"},
        {"fr", 1234567, "1,234,567"}, // unknown cultures write as en
        {"en", 0, "0"},
        {"en", 7, "7"},
        {"en", 999, "999"},
        {"en", 1000, "1,000"},
        {"en", 100000, "100,000"},
        {"en", -999, "-999"},
        {"en", -1000, "-1,000"},
        {"ru", -1234567, "-1\u00A0234\u00A0567"},
        {"tr", -50000, "-50.000"},
        {"en", INT64_MAX, "9,223,372,036,854,775,807"},
        {"en", INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Culture(c.culture).formatN0(c.value), c.text) << c.culture << " " << c.value;
    }
}

TEST(CultureTest, ShortDateFollowsTheCulture) {
    // The last second of a day, so rounding up or a local time zone ahead of UTC would give the
    // 24th. The other date is the first second of a day, with a one-digit day and month that en
    // leaves unpadded and the others pad.
    constexpr std::int64_t kDec23Late = 1'798'070'399; // 2026-12-23 23:59:59 UTC
    constexpr std::int64_t kMar5 = 1'772'668'800;      // 2026-03-05 00:00:00 UTC
    struct Case {
        const char* culture;
        std::int64_t when;
        const char* text;
    };
    // The last row lies a day before 1970, so the calendar arithmetic has to work for negative day
    // numbers.
    const Case cases[] = {
        {"en", kDec23Late, "12/23/2026"}, {"en", kMar5, "3/5/2026"},        {"ru", kMar5, "05.03.2026"},
        {"tr", kDec23Late, "23.12.2026"}, {"es", kMar5, "05/03/2026"},      {"pt-BR", kMar5, "05/03/2026"},
        {"id", kDec23Late, "23/12/2026"}, {"en", -86'400, "12/31/1969"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Culture(c.culture).formatShortDate(c.when), c.text) << c.culture << " " << c.when;
    }
}

TEST(CultureTest, DateTimeReadsBackInEveryCultureAndRejectsOtherText) {
    const std::int64_t moment = 1'798'005'742; // 2026-12-23 06:02:22 UTC
    EXPECT_EQ(Culture("en").formatDateTime(moment), "12/23/2026 06:02:22");
    EXPECT_EQ(Culture("ru").formatDateTime(moment), "23.12.2026 06:02:22");
    for (const char* code : {"en", "ru", "tr", "es", "pt-BR", "id"}) {
        const Culture culture(code);
        // The text carries seconds, so nothing is lost and the very same moment must come back.
        EXPECT_EQ(culture.parseDateTime(culture.formatDateTime(moment)), moment) << code;
    }
    const Culture en("en");
    // In turn: nothing at all, no time, month 13, a 30th of February, hour 24, trailing text, and
    // the Russian order read as en. Impossible dates are refused, not rolled over into the next
    // month or day.
    for (const char* bad : {"", "12/23/2026", "13/01/2026 00:00:00", "2/30/2026 00:00:00", "12/23/2026 24:00:00",
                            "12/23/2026 05:22:22 extra", "23.12.2026 05:22:22"}) {
        EXPECT_FALSE(en.parseDateTime(bad)) << bad;
    }
}

TEST(GuidTest, IsVersion4TextAndFollowsTheSeed) {
    Random random(5);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string guid = newGuid(random);
        ASSERT_EQ(guid.size(), 36u);
        // The fixed 4 is the version digit. The digit after the third dash is 8, 9, a or b,
        // because its top two bits are always 10.
        EXPECT_THAT(guid, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
        EXPECT_TRUE(isGuidText(guid));
        seen.insert(guid);
    }
    // The generator has to move on between guids; 200 calls give 200 different texts.
    EXPECT_EQ(seen.size(), 200u);

    Random a(8), b(8);
    EXPECT_EQ(newGuid(a), newGuid(b));
}

TEST(GuidTest, RejectsTextThatIsNotAGuid) {
    // The last three are 36 characters long like a real guid, so checking the length is not
    // enough: dash positions and digits count too.
    const char* bad[] = {
        "",
        "0f8fad5b-d9cb-469f-a165-70867728950",   // one short
        "0f8fad5b-d9cb-469f-a165-70867728950ee", // one long
        "0f8fad5bd-9cb-469f-a165-70867728950e",  // dash out of place
        "0f8fad5b-d9cb-469f-a165-70867728950g",  // not hex
        "0f8fad5b_d9cb_469f_a165_70867728950e",
    };
    for (const char* text : bad) EXPECT_FALSE(isGuidText(text)) << text;
    // The intact text passes, so the refusals above come from the single changes made to it.
    EXPECT_TRUE(isGuidText("0f8fad5b-d9cb-469f-a165-70867728950e"));
}

} // namespace
