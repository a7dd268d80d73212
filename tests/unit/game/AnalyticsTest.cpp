/*
 * Follows events from the FAnalytics calls through its queue to the SDK's record of what was sent.
 * Events logged between Build and the first Frames call wait in the queue. The frames then finish
 * the start-up, which either sends the queue in order or, when the dependencies have failed,
 * empties it unsent. Markers, counters and the failure flag live in the preference store, and
 * Reloaded is used to check that they were saved.
 */
#include "ServicesFixture.h"

#include "game/services/AnalyticsEvents.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/FAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {
namespace {

class AnalyticsTest : public testing::ServicesFixture {
protected:
    FAnalytics& Analytics() { return *FAnalytics::Instance(); }
    // "NAME PARAM=VALUE" for each event the SDK received, in order.
    static std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const AnalyticsSentEvent& event : AnalyticsSdk::shared().recent()) {
            std::string line = event.name;
            // Text is quoted and numbers are not, so the text '0' and the number 0 stay apart. An
            // empty parameter name leaves just the sign, as in " =0".
            for (const AnalyticsParameter& p : event.parameters) {
                line += " " + p.name + "=" + std::visit([](const auto& v) {
                            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return "'" + v + "'";
                            else return std::to_string(v);
                        }, p.value);
            }
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(AnalyticsTest, EventsBeforeTheSdkIsReadyAreQueuedOnceAndSentInOrder) {
    Build();
    FAnalytics& analytics = Analytics();
    analytics.LogEvent("SHOW_VICTORY", "count", 3, false);
    analytics.LogEvent(AnalyticsEvents::kClaimVictory, "", "", false); // text events are not queued
    analytics.LogEvent(AnalyticsEvents::kSellOneFish, "", 0, true);
    analytics.LogEvent(AnalyticsEvents::kSellOneFish, "", 0, true); // its marker stops the second
    // An amount of zero adds no event, as the queue size below shows.
    analytics.EarnVirtualCurrency("GOLD", 0);
    // The key joins event, parameter and value with underscores. The empty parameter name leaves
    // two of them side by side.
    EXPECT_TRUE(store.hasKey("SELL_ONE_FISH__0"));
    EXPECT_TRUE(Reloaded().hasKey("SELL_ONE_FISH__0")) << "the marker reaches the disk with the frame's write";
    // Five calls leave two entries: SHOW_VICTORY and the first of the two sales.
    EXPECT_EQ(analytics.events_stack.size(), 2u);
    Frames(4);
    EXPECT_TRUE(analytics.isAnalyticInitialized);
    EXPECT_TRUE(analytics.events_stack.empty());
    // The initialization event comes first, because the queue is sent only once the SDK is up.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Ostrel_initialized value=1", "SHOW_VICTORY count=3", "SELL_ONE_FISH =0"}));

    analytics.LogEvent("LOAD_LEVEL", "count", 2, false);
    analytics.LogEvent("ShootFish_3", "", "", false);
    analytics.PostScore("Pike", 4, 120);
    // Three events were sent before and three now. They go straight out without a frame, the text
    // event included.
    EXPECT_EQ(Sent().size(), 6u);
    EXPECT_EQ(Sent().back(), "post_score character='Pike' level=4 score=120");
}

TEST_F(AnalyticsTest, TheSdkLogFileGetsOneTypedJsonLinePerEvent) {
    // The file is opened before Build so that the initialization event is written to it too.
    AnalyticsSdk::shared().open(folder() / "analytics.jsonl");
    Build();
    Analytics().LogEvent("GAME_STARTED", "", 0, true);
    Frames(4);
    std::ifstream in(folder() / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    // The parser throws on a malformed line, so a broken or half-written one fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "Ostrel_initialized");
    EXPECT_EQ(lines[1]["name"], "GAME_STARTED");
    EXPECT_EQ(lines[1]["params"][0], nlohmann::json::parse(R"({"name": "", "type": "int", "value": 0})"));
    EXPECT_TRUE(lines[1]["time"].is_number());
}

TEST_F(AnalyticsTest, AFailedDependencyCheckTurnsAnalyticsOffForGood) {
    // Set before Build, so that the check made during start-up gets this result.
    AnalyticsSdk::shared().setDependencyResult(AnalyticsDependencyStatus::UnavailableMissing);
    Build();
    Analytics().LogEvent("PLAYER_SHOOT", "count", 1, false);
    Frames(4);
    // The failure is written to the store, where a later start can find it.
    EXPECT_EQ(Reloaded().getInt(AnalyticsProvider::kDependenciesFailKey), 1);
    EXPECT_FALSE(Analytics().isAnalyticInitialized);
    EXPECT_TRUE(Sent().empty());
    Analytics().LogEvent("PLAYER_SHOOT", "count", 2, false);
    EXPECT_TRUE(Analytics().events_stack.empty()) << "known to be off: events are dropped, not piled up";
}

TEST_F(AnalyticsTest, ADeviceMarkedAsFailedNeverStartsTheSdk) {
    // Only the stored flag is set here, not a failing check result, so the flag by itself must
    // keep the SDK off.
    store.setInt(AnalyticsProvider::kDependenciesFailKey, 1);
    Build();
    Analytics().LogEvent("GAME_STARTED", "", 0, true);
    Frames(6);
    EXPECT_FALSE(Analytics().isAnalyticInitialized);
    EXPECT_TRUE(Analytics().events_stack.empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AnalyticsTest, QueueIsCappedWhileTheSdkIsNotReady) {
    Build();
    // The last argument is false, so no marker is left and each repeat counts. With true, the
    // first event would block the rest and the limit would not be reached.
    for (std::size_t i = 0; i < FAnalytics::kQueueLimit + 10; ++i) Analytics().LogEvent("PLAYER_SHOOT", "count", 1, false);
    EXPECT_EQ(Analytics().events_stack.size(), FAnalytics::kQueueLimit);
}

// The counters are static and work on the store alone, so no Build is needed.
TEST_F(AnalyticsTest, CountersGoUpByOneAndStopAtTheTop) {
    EXPECT_EQ(FAnalytics::IncreaseCounter("DEATH"), 1);
    EXPECT_EQ(FAnalytics::IncreaseCounter("DEATH"), 2);
    EXPECT_EQ(Reloaded().getInt("DEATH"), 2);
    // One more than this value would overflow the 32-bit integer, so the counter has to stay where
    // it is.
    store.setInt("SHARK_BITE", std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(FAnalytics::IncreaseCounter("SHARK_BITE"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(FAnalytics::MarkerKey("START_FOLLOW", "count", "0"), "START_FOLLOW_count_0");
    EXPECT_EQ(AnalyticsEvents::TutorialTask("Catch 3 fish"), "Catch_3_fish");
    EXPECT_EQ(AnalyticsEvents::ShowView("Shop"), "SHOW_VIEW_Shop");
}

} // namespace
} // namespace game
