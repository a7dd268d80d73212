/*
 * Exercises PlayerInfo and its stored form without a scene or a store. The level tests turn
 * experience into a level and a progress bar; the setter tests watch the static events through
 * EventLog, which stay silent until onInit has run; the record tests send PlayerInfoSave to JSON
 * and back. Together they pin down what old saves rely on: level thresholds, limits of the
 * amounts, member order and enum numbers.
 */
#include "engine/store/RecordTable.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/Saturating.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace game {
namespace {

TEST(PlayerLevelTest, ExperienceToLevelFollowsTheFloatThresholds) {
    struct Case {
        std::int32_t exp;
        int level;
    };
    const PlayerInfo info;
    // The pair around 78'273'612 shows the effect of float rounding. Floats of this size are 8
    // apart, so 78'273'611 becomes 78'273'608 while 78'273'612, halfway between two floats,
    // becomes 78'273'616; one point of experience therefore crosses the threshold. Past the top
    // threshold the level stays at 22, and a negative amount counts as level 0.
    for (const Case c : {Case{0, 0}, Case{19, 0}, Case{20, 1}, Case{99, 1}, Case{100, 2}, Case{499, 2}, Case{500, 3},
                         Case{1500, 4}, Case{78'273'611, 20}, Case{78'273'612, 21}, Case{100'000'000, 21},
                         Case{138'755'648, 22}, Case{std::numeric_limits<std::int32_t>::max(), 22}, Case{-5, 0}}) {
        EXPECT_EQ(info.DetectUserLevelByExp(c.exp).level, c.level) << "experience " << c.exp;
    }
}

TEST(PlayerLevelTest, ProgressInsideALevelAndAFullBarAtTheTop) {
    const PlayerInfo info;
    const UserLevelProgress mid = info.DetectUserLevelByExp(60);
    // Level 1 starts at 20, so 60 - 20 = 40 has been earned inside it.
    EXPECT_FLOAT_EQ(mid.expLevelGot, 40);
    // Despite its name this is what is still missing to the next level, 100 - 60 = 40. The bar is
    // earned / (earned + missing) = 40 / 80.
    EXPECT_FLOAT_EQ(mid.currLevelExpTotal, 40);
    EXPECT_FLOAT_EQ(mid.BarFill(), 0.5f);

    const UserLevelProgress top = info.DetectUserLevelByExp(138'755'648);
    EXPECT_FLOAT_EQ(top.expLevelGot, 0);
    EXPECT_FLOAT_EQ(top.currLevelExpTotal, 0) << "nothing is missing at the top level";
    // Earned and missing are both 0 here, so the plain division would be 0 / 0; the full bar is a
    // case of its own.
    EXPECT_FLOAT_EQ(top.BarFill(), 1.0f);

    const UserLevelProgress negative = info.DetectUserLevelByExp(-5);
    EXPECT_FLOAT_EQ(negative.BarFill(), 0.0f);
}

// The events a setter raises, in order.
class EventLog {
public:
    // The handlers capture this and write to seen, so a log must stay where it was built for as
    // long as it listens.
    EventLog()
        : data_(PlayerInfo::OnDataChanged.subscribe([this] { seen.push_back("data"); })),
          money_(PlayerInfo::OnMoneyChanged.subscribe([this] { seen.push_back("money"); })),
          exp_(PlayerInfo::OnExperienceChanged.subscribe([this] { seen.push_back("exp"); })) {}
    std::vector<std::string> seen;

private:
    // Declared after seen, so the vector exists before the first handler is registered and
    // outlives these handles.
    engine::Subscription data_, money_, exp_;
};

TEST(PlayerInfoTest, SettersRaiseTheirEventsInOrderOnlyAfterInit) {
    PlayerInfo info;
    EventLog log;
    // Changes made ahead of onInit are stored without raising events, which lets a record be
    // filled in quietly.
    info.SetGold(10);
    info.SetExperience(3);
    info.onInit();
    EXPECT_TRUE(log.seen.empty()) << "nothing is raised before and during onInit";
    EXPECT_EQ(info.Gold(), 10) << "a change made before onInit is still kept";
    EXPECT_TRUE(info.SFX());

    info.SetGold(11);
    // Money raises the general event first and its own second; experience, below, does it the
    // other way round. Listeners may depend on either order.
    EXPECT_EQ(log.seen, (std::vector<std::string>{"data", "money"}));
    log.seen.clear();
    info.SetGems(2);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"data", "money"}));
    log.seen.clear();
    info.SetExperience(4);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"exp", "data"}));
    log.seen.clear();
    info.SetLake(2);
    info.SetSourceLocation(SceneNames::Level3);
    // One "data" for each of the two calls: neither the lake nor the location has an event of its
    // own.
    EXPECT_EQ(log.seen, (std::vector<std::string>{"data", "data"}));
    EXPECT_EQ(info.PlayerInfoSave.SourceLocation, SceneNames::Level3);
}

TEST(PlayerInfoTest, MoneyAndExperienceSaturateInsteadOfWrapping) {
    PlayerInfo info;
    // One below the limit, so adding 10 would wrap to a negative amount in 32-bit arithmetic.
    info.SetGold(std::numeric_limits<std::int32_t>::max() - 1);
    info.AddGold(10);
    EXPECT_EQ(info.Gold(), std::numeric_limits<std::int32_t>::max());
    info.SetGems(5);
    // The amount to add is 64 bits wide and far outside the 32-bit range; the sum is clamped at
    // the lower limit. Adding does not stop at zero, so gems can go negative here.
    info.AddGems(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(info.Gems(), std::numeric_limits<std::int32_t>::min());
    info.SetExperience(std::numeric_limits<std::int32_t>::max());
    info.AddExperience(1);
    EXPECT_EQ(info.Experience(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(SaturatingAdd(7, -3), 4);
}

TEST(PlayerInfoTest, UnreadableAdFreeDateIsReplacedByOneSecondAgoWithoutAnEvent) {
    PlayerInfo info;
    info.onInit();
    EventLog log;
    // Written straight into the record, so the test itself raises no event and the log shows just
    // what the getter does.
    info.PlayerInfoSave.NoAdsDateTime = "not a date";
    const std::int64_t replaced = info.NoAdsDateTime();
    EXPECT_TRUE(log.seen.empty());
    EXPECT_NE(info.PlayerInfoSave.NoAdsDateTime, "not a date");
    // The first call stored a readable date, so the second one parses it instead of making up a
    // new moment.
    EXPECT_EQ(info.NoAdsDateTime(), replaced) << "the stored text reads back as the same moment";
}

TEST(PlayerInfoSaveTest, JsonKeepsDeclarationOrderAndEnumsAsIntegers) {
    PlayerInfoSave record;
    record.Gold = 123;
    record.SourceLocation = SceneNames::Level4;
    record.PickUpList = {SceneNames::Level2, SceneNames::Map};
    record.LevelsData = {{SceneNames::Level5, "{\"items\":[]}"}};
    record.TutorialStepsCount = {{"Catch 3 fish", 2, true}};
    const auto json = engine::toJson(record);

    std::vector<std::string> names;
    for (const auto& item : json.items()) names.push_back(item.key());
    // ASSERT, because the fixed indexes below need the full list.
    ASSERT_EQ(names.size(), 34u);
    EXPECT_EQ(names.front(), "playerName");
    EXPECT_EQ(names[10], "isNotFirstStart");
    EXPECT_EQ(names[19], "SourceLocation");
    EXPECT_EQ(names.back(), "LevelStep");
    // Enums are stored by value, counting from zero: Level4 is 3, Level2 is 1, Level5 is 4 and Map
    // is 8. Reordering SceneNames would change the meaning of existing saves.
    EXPECT_EQ(json["SourceLocation"], 3);
    EXPECT_EQ(json["PickUpList"], nlohmann::ordered_json::parse("[1, 8]"));
    EXPECT_EQ(json["LevelsData"][0]["Scene"], 4);
    EXPECT_EQ(engine::JsonValue::dump(json["TutorialStepsCount"]), R"([{"step":"Catch 3 fish","count":2,"isClaimed":true}])");

    PlayerInfoSave back;
    // Reads the text into a fresh record. LevelsData carries JSON inside a string, so its quotes
    // must survive being escaped and unescaped.
    ASSERT_TRUE(engine::fromJsonText(engine::toJsonText(record), back).ok());
    EXPECT_EQ(back, record);
}

TEST(PlayerInfoSaveTest, ReadingToleratesMissingAndUnknownMembersAndReportsWrongTypes) {
    PlayerInfoSave record;
    ASSERT_TRUE(engine::fromJsonText(R"({"Gold": 9, "FutureMember": {"x": 1}, "SFX": true})", record).ok());
    EXPECT_EQ(record.Gold, 9);
    EXPECT_TRUE(record.SFX);
    EXPECT_EQ(record.Gems, 0) << "missing members keep their zero values";
    EXPECT_TRUE(record.LevelsData.empty());

    // In order: text for a number, a number for a bool, an object for a list, a number above the
    // 32-bit maximum of 2'147'483'647, an unclosed object, and a list where the record should be.
    for (const char* bad : {R"({"Gold": "lots"})", R"({"SFX": 1})", R"({"LevelsData": {}})",
                            R"({"Gold": 3000000000})", R"({"Gold": 1)", R"([1, 2])"}) {
        PlayerInfoSave untouched;
        // A value that none of the texts contains, so a partly applied read would show.
        untouched.Gold = 42;
        const engine::ReadResult result = engine::fromJsonText(bad, untouched);
        EXPECT_FALSE(result.ok()) << bad;
        EXPECT_EQ(untouched.Gold, 42) << "a failed read leaves the record as it was: " << bad;
    }
}

} // namespace
} // namespace game
