/*
 * Drives the tutorial's counting through its companion counter and checks the player record, the
 * guide event, the log and the analytics events. Most tests install a task list with Use, which
 * also resets the stored counts and the completed list, then report game actions and read back the
 * outcome. A task row holds its name, target, a number these tests leave unchecked, a kind and a
 * category. Progress lives in two places in the record, a count per task name and a list of
 * completed names, and the tests set up and check them separately.
 */
#include "TutorialFixture.h"
#include "unit/engine/store/NrbfBytes.h"

#include "game/player/PlayerHealth.h"
#include "game/rivals/Tournament.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

using testing::TutorialFixture;
using TutorialTest = TutorialFixture;

// The kind comes first and the category second, so a carp can match a task naming "Carp" as well
// as one naming only "Fishes".
const TutorialItem kCarp{"Carp", "Fishes"};
const TutorialItem kCobia{"Cobia", "Fishes"};

TEST_F(TutorialTest, StartOnTheShippedFormatPointsTheGuideAtTheFirstTask) {
    std::vector<std::string> guide;
    // The listener writes to a local, so that local is declared before the subscription handle and
    // is destroyed after it.
    auto heard = Tutorial::tutorialStateChanged.subscribe([&](const TutorialData* task) { guide.push_back(task ? task->name : "(none)"); });
    // Clearing the step means the name checked below can only have been written by onStart.
    Record().SetTutorialStepCurrent("");
    Tasks().loadTasks = [] { return std::optional(nrbf_bytes::GoldenTwoTasks()); };
    Tasks().onStart();
    EXPECT_TRUE(Tasks().isInit);
    EXPECT_TRUE(Tasks().loadError.empty()) << Tasks().loadError;
    ASSERT_EQ(Tasks().TutorialDataList.TutorialTask.size(), 2u);
    EXPECT_EQ(Record().TutorialStepCurrent(), "Shoot 4 fish");
    // Comparing the whole vector also proves that the start raised the guide event once, not
    // several times.
    EXPECT_EQ(guide, std::vector<std::string>{"Shoot 4 fish"});
}

TEST_F(TutorialTest, AMissingOrMalformedListRunsWithNoTasksAndLeavesTheRecordAlone) {
    // The two failures differ: the first loader finds no resource at all, while the second returns
    // bytes that end too early, and that error carries the offset where reading stopped.
    const std::vector<std::pair<std::optional<nrbf_bytes::Bytes>, std::string>> cases{
        {std::nullopt, "the resource \"tasks\" is missing"}, {nrbf_bytes::Bytes{0x00, 0x01}, "Truncated at byte 1"}};
    for (const auto& [bytes, error] : cases) {
        Record().SetTutorialStepCurrent("Shoot a carp");
        Record().PlayerInfoSave.TutorialStepsCount = {{"Shoot a carp", 1, false}};
        const PlayerInfoSave before = Record().PlayerInfoSave;
        // A leftover task and a non-null guide are planted first. The empty list and the null
        // guide checked below therefore show that onStart cleared the one and raised the event for
        // the other.
        const TutorialData* guide = &Tasks().TutorialDataList.TutorialTask.emplace_back();
        auto heard = Tutorial::tutorialStateChanged.subscribe([&](const TutorialData* task) { guide = task; });
        // The init-capture gives the loader its own copy of the bytes, independent of the loop's
        // binding.
        Tasks().loadTasks = [bytes = bytes] { return bytes; };
        Tasks().onStart();
        EXPECT_NE(Tasks().loadError.find(error), std::string::npos) << Tasks().loadError;
        EXPECT_TRUE(Tasks().TutorialDataList.TutorialTask.empty());
        EXPECT_EQ(guide, nullptr) << "the strip is told there is no task";
        EXPECT_EQ(Tasks().GetUncompletedStep(), nullptr);
        // One action goes through the item matching and the other looks up a task by name; with no
        // tasks, neither may add an entry to the record.
        Counter().GetFish(kCarp);
        Counter().AirSupply();
        EXPECT_EQ(Record().PlayerInfoSave, before);
        EXPECT_TRUE(Logged("tutorial: no tasks"));
    }
}

// Each AirSupply call is worth one unit, and a task completes when its count is at least its
// target. With target 3, starting from 1 gives 2 and stays open, 2 gives 3 and completes, and 7
// gives 8 and completes too, so a count already past the target is not stuck.
TEST_F(TutorialTest, CompletionRules) {
    struct Case {
        const char* what;
        TutorialData task;
        std::int32_t unitsBefore;
        int unitsGiven;
        bool completed;
    };
    const std::vector<Case> cases{
        {"target 0: the first unit", {"Surf up to replenish your air supply", 0, 10, "", ""}, 0, 1, true},
        {"one short", {"Surf up to replenish your air supply", 3, 10, "", ""}, 1, 1, false},
        {"reached", {"Surf up to replenish your air supply", 3, 10, "", ""}, 2, 1, true},
        {"past the target", {"Surf up to replenish your air supply", 3, 10, "", ""}, 7, 1, true},
    };
    for (const Case& c : cases) {
        std::vector<TutorialStepCount> entries;
        // A case starting from zero has no entry at all, so its first unit also has to create one.
        if (c.unitsBefore > 0) entries.push_back({c.task.name, c.unitsBefore, false});
        Use({c.task}, entries);
        for (int i = 0; i < c.unitsGiven; ++i) Counter().AirSupply();
        EXPECT_EQ(Count(c.task.name), c.unitsBefore + c.unitsGiven) << c.what;
        EXPECT_EQ(Completed(c.task.name), c.completed) << c.what;
        if (c.completed) {
            // In a list of one, the guide returns to that same task after completion, so the
            // current step keeps its name.
            EXPECT_EQ(Record().TutorialStepCurrent(), c.task.name) << c.what;
        }
    }
}

// One carp is worth two units to a category task, taking the count from 2 to 4. Only the fish
// matcher reports, and it sends the count from before its unit, hence 2 of 3 rather than 3 of 3.
TEST_F(TutorialTest, TwoOfThreeFishAndACatchCompletesAndReportsTwoOfThree) {
    Use({{"Shoot 3 fish", 3, 20, "", "Fishes"}, {"Shoot a cobia", 1, 5, "Cobia", ""}}, {{"Shoot 3 fish", 2, false}});
    std::vector<std::pair<int, int>> reported;
    auto heard = TutorialOnEquipChange::GetFishCount.subscribe([&](int done, int total) { reported.emplace_back(done, total); });
    Counter().GetFish(kCarp);
    // The fish matcher's unit, then the item matcher's fallback to the category: two units.
    EXPECT_EQ(Count("Shoot 3 fish"), 4);
    EXPECT_TRUE(Completed("Shoot 3 fish"));
    EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(Count("Shoot a cobia"), 0) << "a kind task names no category: other fish do not count for it";
    // Spaces in the task name become underscores in the event name. Both units leave the count at
    // or above the target, yet the event is logged once.
    EXPECT_EQ(EventsNamed("Shoot_3_fish"), 1);
}

// Fullness is judged by the count, since the completed list is empty here: "Shoot 2 fish" already
// stands at 2 and is passed over. A target of 0 is treated as 1, so "Shoot any fish" takes one
// unit, is reported as 0 of 1, and is full for the second carp.
TEST_F(TutorialTest, FishMatcherPassesOverFullTasksAndReportsTargetZeroAgainstOne) {
    Use({{"Shoot 2 fish", 2, 0, "", "Fishes"}, {"Shoot any fish", 0, 0, "", "Fishes"}, {"Shoot a carp", 1, 0, "Carp", ""}},
        {{"Shoot 2 fish", 2, false}});
    std::vector<std::pair<int, int>> reported;
    auto heard = TutorialOnEquipChange::GetFishCount.subscribe([&](int done, int total) { reported.emplace_back(done, total); });
    Counter().GetFish(kCarp);
    EXPECT_EQ(Count("Shoot any fish"), 1);
    EXPECT_TRUE(Completed("Shoot any fish"));
    EXPECT_EQ(Count("Shoot a carp"), 1) << "the item matcher prefers the kind";
    EXPECT_EQ(Count("Shoot 2 fish"), 2);
    EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{0, 1}}));
    Counter().GetFish(kCarp);
    EXPECT_EQ(Count("Shoot any fish"), 1) << "every fish task is full: the fish matcher gives nothing";
    EXPECT_EQ(Count("Shoot a carp"), 2) << "the item matcher counts on past the target";
}

// The word in the task's name decides whether an action counts, and the item only then decides
// whether it may complete. A Speargun3 bought for a Speargun2 task therefore raises the count to
// the target of 1 without completing it.
TEST_F(TutorialTest, ItemMatcherTestsCompletionOnlyForItsKindOrCategory) {
    struct Case {
        const char* what;
        TutorialData task;
        TutorialItem item;
        int units;
        bool completed;
    };
    const std::vector<Case> cases{
        {"its kind", {"Buy a speargun", 1, 0, "Speargun2", "Spearguns"}, {"Speargun2", "Spearguns"}, 1, true},
        {"its category when it names no kind", {"Buy a speargun", 1, 0, "", "Spearguns"}, {"Speargun3", "Spearguns"}, 1, true},
        {"another kind of its category: counted, not completed", {"Buy a speargun", 1, 0, "Speargun2", "Spearguns"},
         {"Speargun3", "Spearguns"}, 1, false},
        {"an unreadable kind reads as none: the category decides", {"Buy a speargun", 1, 0, "Harpoon9", "Spearguns"},
         {"Speargun3", "Spearguns"}, 1, true},
        {"another category", {"Buy a speargun", 1, 0, "", "Spearguns"}, {"Fins2", "Fins"}, 0, false},
        {"a name without the word", {"Get a speargun", 1, 0, "", "Spearguns"}, {"Speargun3", "Spearguns"}, 0, false},
    };
    for (const Case& c : cases) {
        // Several cases share a task name, so the counts must be reset for each one.
        Use({c.task});
        Counter().BuyItem(c.item);
        EXPECT_EQ(Count(c.task.name), c.units) << c.what;
        EXPECT_EQ(Completed(c.task.name), c.completed) << c.what;
    }
    Use({{"Sell 2 fish", 2, 0, "", "Fishes"}, {"Go to a new lake", 1, 0, "", "Locations"}});
    // A sale is worth a single unit to a category task, unlike a catch, which goes through two
    // matchers.
    Counter().SellFish(kCobia);
    Counter().OpenLocation({"Location2", "Locations"});
    EXPECT_EQ(Count("Sell 2 fish"), 1);
    EXPECT_TRUE(Completed("Go to a new lake"));
}

TEST_F(TutorialTest, ACompletedTaskLogsNothingMoreAndKeepsTheGuide) {
    Use({{"Take part in the tournament", 1, 100, "", ""}, {"Shoot 4 fish", 4, 20, "", "Fishes"}});
    Counter().TournamentStart();
    ASSERT_TRUE(Completed("Take part in the tournament"));
    int guideMoves = 0;
    // Subscribing after the first completion keeps that guide move out of the tally.
    auto heard = Tutorial::tutorialStateChanged.subscribe([&](const TutorialData*) { ++guideMoves; });
    // The step is moved away by hand so that a second completion would show up by overwriting it.
    Record().SetTutorialStepCurrent("Shoot 4 fish");
    Counter().TournamentStart();
    EXPECT_EQ(Count("Take part in the tournament"), 2);
    EXPECT_EQ(EventsNamed("Take_part_in_the_tournament"), 1);
    EXPECT_EQ(guideMoves, 0);
    EXPECT_EQ(Record().TutorialStepCurrent(), "Shoot 4 fish");
    EXPECT_EQ(Record().TutorialStepsList(), std::vector<std::string>{"Take part in the tournament"});
}

TEST_F(TutorialTest, TheLastOpenTaskSendsTheGuideBackToTheFirst) {
    // The first task is listed as completed but has no count entry, so being open depends on the
    // completed list and not on the count.
    Use({{"Shoot 4 fish", 4, 20, "", "Fishes"}, {"Take part in the tournament", 1, 100, "", ""}}, {}, {"Shoot 4 fish"});
    EXPECT_EQ(Tasks().GetUncompletedStep()->name, "Take part in the tournament");
    const TutorialData* guide = nullptr;
    auto heard = Tutorial::tutorialStateChanged.subscribe([&](const TutorialData* task) { guide = task; });
    Counter().TournamentStart();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->name, "Shoot 4 fish");
}

// Places are counted from 1 while the list is indexed from 0, so place 2 gives the counts 0, 1, 0.
// Places 0, 4 and 5 leave all three at 0.
TEST_F(TutorialTest, PlacesOneToThreeCountTheirTaskAndOthersNothing) {
    const std::vector<TutorialData> places{{"Take 1st place in the tournament", 1, 0, "", ""},
                                           {"Take 2nd place in the tournament", 1, 0, "", ""},
                                           {"Take 3rd place in the tournament", 1, 0, "", ""}};
    for (int place = 0; place <= 5; ++place) {
        Use(places);
        Counter().TournamentFinished(place);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Count(places[static_cast<std::size_t>(i)].name), place == i + 1 ? 1 : 0) << "place " << place;
    }
}

// Air supply looks for its task by exact name. When the name is absent, the unit is dropped and no
// entry is created for it.
TEST_F(TutorialTest, ANamedTaskMissingFromTheListIsLoggedAndIgnored) {
    Use({{"Shoot 4 fish", 4, 20, "", "Fishes"}});
    Counter().AirSupply();
    EXPECT_TRUE(Logged("Can't find step Surf up to replenish your air supply"));
    EXPECT_TRUE(Record().TutorialStepsCount().empty());
}

// The count is a signed 32-bit value, for which adding one at the maximum is undefined behaviour,
// so the counter has to test before it adds.
TEST_F(TutorialTest, CountsStopAtTheTopInsteadOfWrapping) {
    constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
    Use({{"Take part in the tournament", 5, 0, "", ""}}, {{"Take part in the tournament", kTop, true}});
    Counter().TournamentStart();
    EXPECT_EQ(Count("Take part in the tournament"), kTop);
}

// The other tests call the counter directly. This one raises the events of the tournament and the
// diver's health, so it fails if the counter is no longer subscribed to them.
TEST_F(TutorialTest, TheGameEventsReachTheCounter) {
    Use({{"Take part in the tournament", 1, 0, "", ""}, {"Surf up to replenish your air supply", 1, 0, "", ""}});
    Tournament::TournamentStart.raise();
    PlayerHealth::AirSupply.raise();
    EXPECT_TRUE(Completed("Take part in the tournament"));
    EXPECT_TRUE(Completed("Surf up to replenish your air supply"));
}

} // namespace
} // namespace game
