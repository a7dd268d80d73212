/*
 * Runs AdsManager against a fake provider on a virtual clock, so waits of minutes pass in
 * simulated frames. A test calls Start to build the services, DataArrives to set time zero and
 * announce the player's data, then At to step to a moment counted from there. The manager calls
 * the provider directly, while reports travel back through the events on IAds, which the test
 * raises itself. Results are read from the provider's counters, the stored counts, the analytics
 * events and the notices. The platform, the service pointers and the events are static and outlive
 * a test, so tear-down matters.
 */
#include "ServicesFixture.h"

#include "engine/core/Culture.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/FAnalytics.h"
#include "game/services/IAds.h"
#include "game/services/PlatformSDKs.h"
#include "game/services/ServiceNotice.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

constexpr std::int64_t kStartUnixSeconds = 1'800'000'000;

// An ad provider the test drives: it says what is loaded, counts what it is asked, and the
// test raises the SDK's reports through the interface's events.
class FakeAdsProvider final : public IAds {
public:
    bool interstitialLoaded = false;
    bool rewardedLoaded = false;
    int interstitialRequests = 0;
    int rewardedRequests = 0;
    int interstitialShows = 0;
    int rewardedShows = 0;

    void Init() override {}
    // Showing uses up the loaded advertisement, as ShowInterstitial does below. A test that wants
    // another showing has to set the flag again.
    void ShowRewarded() override {
        ++rewardedShows;
        rewardedLoaded = false;
    }
    bool isInterstitialReady() const override { return interstitialLoaded; }
    bool isRewardedReady() const override { return rewardedLoaded; }
    // Requests are counted and nothing more: no advertisement becomes loaded until the test says
    // so.
    void RequestInterstitial() override { ++interstitialRequests; }
    void RequestRewarded() override { ++rewardedRequests; }
    void ShowInterstitial() override {
        ++interstitialShows;
        interstitialLoaded = false;
    }
};

// The advertisement service over a fake provider, with the platform facade holding a new
// player's record and the analytics service; the wall clock is virtual and starts with the run.
class AdsManagerTest : public testing::ServicesFixture {
protected:
    AdsManagerTest() : ServicesFixture(testing::VirtualWallClockAt(kStartUnixSeconds)) {
        // Keeps the body key of each posted notice, in order, so tests can check both which popups
        // were asked for and how many.
        notices_ = ServiceNotice::Posted.subscribe([this](const ServiceNotice& notice) { notices.push_back(notice.bodyKey); });
    }
    // Both are static. Without this, a test that chose the platform without advertisements, or
    // left a listener behind, would affect the tests after it.
    ~AdsManagerTest() override {
        PlatformSDKs::CurrentPlatform = CurrentPlatform::RuStore;
        AdsManager::OnAdsClosed.clear();
    }

    // `withProvider` false builds the service alone: no advertisements at all.
    void Start(bool withProvider = true) {
        engine::Object* platform = engine.world().create("PlatformSDKs");
        // The player's record has to exist before SetNoAdsDate, which writes straight into it.
        platform->addComponent<PlatformSDKs>()->PlayerInfo = std::make_unique<PlayerInfo>();
        engine::Object* analytics = engine.world().create("FAnalytics");
        analytics->addComponent<AnalyticsProvider>();
        analytics->addComponent<FAnalytics>();
        engine::Object* object = engine.world().create("AdsManager");
        // The provider goes on the object before the manager does; the first test checks that the
        // manager ends up holding this one.
        if (withProvider) ads = object->addComponent<FakeAdsProvider>();
        manager = object->addComponent<AdsManager>();
        Frames(3); // the analytics service comes up
    }
    // Everything Start made is gone, for the next case of a table.
    void Stop() {
        // The frame that follows lets the destruction be carried out. The members ads and manager
        // keep their old addresses, so they must not be used again until Start has replaced them.
        for (const char* name : {"AdsManager", "PlatformSDKs", "FAnalytics"}) engine.world().destroy(engine.world().find(name));
        Frames(1);
    }
    // The record holds the date as text, so it is written with the current culture's format. A
    // negative offset gives a date already past. Call it after Start, and before DataArrives where
    // the date should count from the beginning.
    void SetNoAdsDate(std::int64_t secondsFromNow) {
        PlatformSDKs::Instance()->PlayerInfo->PlayerInfoSave.NoAdsDateTime =
            engine::Culture::current().formatDateTime(NowSeconds() + secondsFromNow);
    }
    // The time is noted before the event is raised, so At counts from the same instant as whatever
    // the event sets going. At takes times from this point, not steps from the last call: after
    // At(125), At(130) runs 5 more seconds, and an earlier time runs no frames.
    void DataArrives() {
        dataAt_ = engine.wallClock().nowSeconds();
        PlatformSDKs::OnDataRecieved.raise();
    }
    // Steps frames of 50 ms until `seconds` after the data arrived.
    void At(double seconds) {
        while (engine.wallClock().nowSeconds() - dataAt_ < seconds - 1e-6) engine.runFrame(0.05);
    }
    // Whole seconds, with the fraction cut off by integer division.
    std::int64_t NowSeconds() { return engine.wallClock().nowUnixNanos() / engine::Clock::kNanosPerSecond; }
    int Pref(const char* key) const { return store.getInt(key); }
    int Sent(const std::string& name) const {
        int count = 0;
        for (const AnalyticsSentEvent& event : AnalyticsSdk::shared().recent()) count += event.name == name ? 1 : 0;
        return count;
    }

    FakeAdsProvider* ads = nullptr;
    AdsManager* manager = nullptr;
    std::vector<std::string> notices;

private:
    double dataAt_ = 0;
    engine::Subscription notices_;
};

TEST_F(AdsManagerTest, RegistersAsTheServiceAndClearsItselfWhenDestroyed) {
    Start();
    EXPECT_EQ(AdsManager::instance, manager);
    EXPECT_EQ(IAdsManager::instance, manager);
    EXPECT_EQ(manager->provider.get(), ads);
    // The pointers are checked one frame later, once the destruction has gone through.
    engine.world().destroy(&manager->object());
    Frames(1);
    EXPECT_EQ(AdsManager::instance, nullptr);
    EXPECT_EQ(IAdsManager::instance, nullptr);
}

TEST(AdsManagerTeardownTest, LeavesNoServiceBehindWhenItsEngineGoes) {
    {
        engine::Engine other;
        engine::Object* object = other.world().create("AdsManager");
        AdsManager* service = object->addComponent<AdsManager>();
        other.runFrame(0.02);
        // Proves that the service had registered; otherwise the null checks after the scope would
        // pass without testing anything.
        ASSERT_EQ(IAdsManager::instance, service);
    }
    // The tear-down runs no onDestroy; a later game or caller must not reach the freed service.
    EXPECT_EQ(AdsManager::instance, nullptr);
    EXPECT_EQ(IAdsManager::instance, nullptr);
}

TEST_F(AdsManagerTest, InterstitialsWaitTheIntervalAfterTheDataArrives) {
    struct Case {
        double at;
        bool loaded;
        bool ready;
        int newRequests;
    };
    // At 60 s the interval of 120 s still runs, so a loaded advertisement is not offered and no
    // other is requested. At 125 s the answer depends on loading alone, and asking with none
    // loaded sends one request.
    for (const Case c : {Case{60, true, false, 0}, Case{125, true, true, 0}, Case{125, false, false, 1}}) {
        SCOPED_TRACE(c.at);
        Start();
        DataArrives();
        EXPECT_FLOAT_EQ(manager->time0, 120.0f);
        At(c.at);
        ads->interstitialLoaded = c.loaded;
        // Read just before the question, so requests made during start-up are left out of the
        // difference.
        const int requests = ads->interstitialRequests;
        EXPECT_EQ(manager->isInterstitialReady(), c.ready);
        EXPECT_EQ(ads->interstitialRequests - requests, c.newRequests);
        Stop();
    }
}

TEST_F(AdsManagerTest, AClosedInterstitialHoldsTheNextForTheIntervalAndASecond) {
    Start();
    DataArrives();
    At(125);
    ads->interstitialLoaded = true;
    ASSERT_TRUE(manager->isInterstitialReady());
    manager->ShowInterstitial("", false);
    EXPECT_EQ(ads->interstitialShows, 1);
    EXPECT_EQ(manager->showing(), AdFormat::Interstitial);
    At(130);
    IAds::InterstitialClosed.raise();
    EXPECT_FALSE(manager->isAdsShowing);
    // The showing cleared this flag. Unless it is set again, the next check would be false for
    // want of an advertisement and say nothing about the wait.
    ads->interstitialLoaded = true;
    // One 50 ms frame short of the due time. The interval counts from the close at 130, not the
    // showing at 125, so the next is due at 130 + 120 + 1 = 251 s.
    At(130 + 120 + 1 - 0.05);
    EXPECT_FALSE(manager->isInterstitialReady());
    At(130 + 120 + 1);
    EXPECT_TRUE(manager->isInterstitialReady());
}

TEST_F(AdsManagerTest, ARewardedShowingPushesTheNextInterstitial) {
    Start();
    DataArrives();
    At(125);
    ads->interstitialLoaded = true;
    manager->ShowInterstitial("", false);
    At(130);
    IAds::InterstitialClosed.raise();
    At(225); // 100 s after the interstitial
    ads->rewardedLoaded = true;
    // After the close at 130 the next interstitial would be due at 251. This showing at 225 moves
    // it to 225 + 20 + 120 = 365, which the two checks below enclose by one frame.
    manager->ShowRewarded([] {});
    IAds::RewardedClosed.raise();
    ads->interstitialLoaded = true;
    At(225 + 20 + 120 - 0.05);
    EXPECT_FALSE(manager->isInterstitialReady());
    At(225 + 20 + 120);
    EXPECT_TRUE(manager->isInterstitialReady());
}

TEST_F(AdsManagerTest, TheAdFreeDateAndThePlatformStopInterstitials) {
    struct Case {
        const char* what;
        std::optional<std::int64_t> noAdsFromNow; // seconds; none keeps the new player's
        bool noAdsPlatform;
        bool ready;
    };
    // The date and the platform are varied separately, so each can be seen to stop interstitials
    // by itself.
    const Case cases[] = {
        {"three days ahead", 3 * 86400, false, false},
        {"an hour passed", -3600, false, true},
        {"a new player", std::nullopt, false, true},
        {"a platform without ads", -3600, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        if (c.noAdsFromNow) SetNoAdsDate(*c.noAdsFromNow);
        // Set in every case, not just the last, so the result does not depend on the order of the
        // table.
        PlatformSDKs::CurrentPlatform = c.noAdsPlatform ? CurrentPlatform::Amazon : CurrentPlatform::RuStore;
        DataArrives();
        ads->interstitialLoaded = true;
        // Both moments lie past the first interval of 120 s, so a refusal comes from the date or
        // the platform and not from the wait.
        for (double at : {125.0, 400.0}) {
            At(at);
            EXPECT_EQ(manager->isInterstitialReady(), c.ready) << at;
        }
        Stop();
    }
}

TEST_F(AdsManagerTest, ShowingAnInterstitialCountsAndLogsIt) {
    Start();
    DataArrives();
    At(125);
    ads->interstitialLoaded = true;
    manager->ShowInterstitial("", false);
    // The stored count and the analytics event have different names here, while a rewarded showing
    // uses USER_ADS_REWARDED_SHOW for both.
    EXPECT_EQ(Pref("USER_ADS_INTERSTITIAL_SHOW"), 1);
    EXPECT_EQ(Reloaded().getInt("USER_ADS_INTERSTITIAL_SHOW"), 1);
    EXPECT_EQ(Sent("SHOW_INTERSTITIAL"), 1);
}

TEST_F(AdsManagerTest, AnInterstitialWithNothingLoadedOnlyStopsTheSounds) {
    Start();
    DataArrives();
    At(125);
    // No frame runs between the two readings, so they can be compared exactly. Equality means that
    // a call with nothing to show does not restart the interval.
    const double before = manager->NextInterstitialIn();
    manager->ShowInterstitial("", false);
    EXPECT_EQ(ads->interstitialShows, 0);
    EXPECT_FALSE(manager->isAdsShowing);
    EXPECT_EQ(Pref("USER_ADS_INTERSTITIAL_SHOW"), 0);
    EXPECT_EQ(Sent("SHOW_INTERSTITIAL"), 0);
    EXPECT_EQ(manager->NextInterstitialIn(), before);
}

TEST_F(AdsManagerTest, EachRewardedShowingPaysOnlyItsOwnCallbackOnce) {
    Start();
    DataArrives();
    int first = 0, second = 0;
    ads->rewardedLoaded = true;
    manager->ShowRewarded([&first] { ++first; });
    IAds::RewardedVideoRewarded.raise();
    // The callback is used up by the first report. A repeat, or a report after the close, must
    // neither pay again nor be saved up for the second showing.
    IAds::RewardedVideoRewarded.raise(); // reported twice
    IAds::RewardedClosed.raise();
    IAds::RewardedVideoRewarded.raise(); // and after the close
    ads->rewardedLoaded = true;
    manager->ShowRewarded([&second] { ++second; });
    IAds::RewardedVideoRewarded.raise();
    IAds::RewardedClosed.raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Pref("USER_ADS_REWARDED_SHOW"), 2);
    ASSERT_EQ(Sent("USER_ADS_REWARDED_SHOW"), 2);
    // The event carries the running total as its first parameter, so the second showing sends 2.
    // std::get throws if the value is held as another type, which also fails the test.
    EXPECT_EQ(std::get<std::int64_t>(AnalyticsSdk::shared().recent().back().parameters[0].value), 2);
}

TEST_F(AdsManagerTest, AShowingEndingWithoutItsRewardRunsTheOtherCallbackOnce) {
    // One way for a showing to end unpaid. The member end is a plain function pointer, so its
    // lambdas can capture nothing and act through the static events.
    struct Case {
        const char* what;
        bool loaded;
        void (*end)();
    };
    const Case cases[] = {
        {"closed early", true, [] { IAds::RewardedClosed.raise(); }},
        {"failed to show", true, [] { IAds::RewardedFailed.raise(); }},
        {"none ready", false, [] {}},
    };
    // The cases share one manager, so each also shows that the one before left no showing or
    // callback behind.
    Start();
    DataArrives();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int paid = 0, unpaid = 0;
        ads->rewardedLoaded = c.loaded;
        manager->ShowRewarded([&paid] { ++paid; }, [&unpaid] { ++unpaid; });
        // With none ready there is nothing to end: ShowRewarded has already run the second
        // callback itself.
        c.end();
        IAds::RewardedClosed.raise(); // a close after a failure finds nothing left to run
        IAds::RewardedVideoRewarded.raise();
        EXPECT_EQ(paid, 0);
        EXPECT_EQ(unpaid, 1);
        EXPECT_FALSE(manager->isAdsShowing);
    }
}

TEST_F(AdsManagerTest, ASecondRewardedRequestDuringAShowingChangesNothing) {
    Start();
    DataArrives();
    int first = 0, second = 0, secondUnpaid = 0;
    ads->rewardedLoaded = true;
    manager->ShowRewarded([&first] { ++first; });
    // The first showing cleared the flag. Setting it again means that the second request is turned
    // down because a showing is under way, not because nothing is loaded.
    ads->rewardedLoaded = true; // even with another loaded
    manager->ShowRewarded([&second] { ++second; }, [&secondUnpaid] { ++secondUnpaid; });
    EXPECT_EQ(ads->rewardedShows, 1);
    EXPECT_EQ(Pref("USER_ADS_REWARDED_SHOW"), 1);
    EXPECT_TRUE(notices.empty());
    IAds::RewardedVideoRewarded.raise();
    IAds::RewardedClosed.raise();
    EXPECT_EQ(first, 1);
    // Neither callback of the refused request runs, not even the one for an unpaid ending, so a
    // caller cannot count on hearing back.
    EXPECT_EQ(second + secondUnpaid, 0);
}

TEST_F(AdsManagerTest, WithoutAProviderNothingIsReadyAndRewardedAsksShowTheNoAdsPopup) {
    Start(false);
    DataArrives();
    At(125);
    int paid = 0;
    EXPECT_FALSE(manager->isRewardedReady());
    EXPECT_FALSE(manager->isInterstitialReady());
    manager->ShowRewarded([&paid] { ++paid; });
    manager->ShowInterstitial("", false);
    // Two showings are asked for and one notice appears: the rewarded request posts it, and the
    // interstitial passes silently.
    EXPECT_EQ(notices, std::vector<std::string>{"Ad is not ready"});
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(Pref("USER_ADS_REWARDED_SHOW") + Pref("USER_ADS_INTERSTITIAL_SHOW"), 0);
    Frames(200); // nothing waits on a provider that is not there
    EXPECT_FALSE(manager->isInit);
}

TEST_F(AdsManagerTest, ARewardedAskWithNoneReadyLoadsOne) {
    Start();
    DataArrives();
    const int before = ads->rewardedRequests;
    manager->ShowRewarded([] {});
    // No frame runs between the reading and this check, so the request comes from the call itself
    // and not from a wait started earlier.
    EXPECT_EQ(ads->rewardedRequests, before + 1);
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(AdsManagerTest, StartUpTreatsTheSdkAsReadyAfterFiveSecondsAndLoadsRewardedTwentySecondsAfterTheData) {
    Start();
    DataArrives();
    EXPECT_EQ(ads->interstitialRequests, 1);
    At(4.9);
    EXPECT_FALSE(manager->isInit);
    At(5.5);
    // No InitializationFinished has been raised so far, so the manager has stopped waiting and
    // marked itself ready.
    EXPECT_TRUE(manager->isInit);
    EXPECT_EQ(Sent("ADS_INIT"), 1);
    // The data's request and the start-up's are one wait, not two.
    At(19.9);
    EXPECT_EQ(ads->rewardedRequests, 0);
    At(20.1);
    EXPECT_EQ(ads->rewardedRequests, 1);
    At(60);
    // A second wait running beside the first would have shown up as another request by now.
    EXPECT_EQ(ads->rewardedRequests, 1);
    IAds::InitializationFinished.raise(); // the SDK's own late report logs again
    EXPECT_EQ(Sent("ADS_INIT"), 2);
}

TEST_F(AdsManagerTest, FailedLoadsAreRetriedOneWaitAtATime) {
    Start();
    DataArrives();
    At(30);
    const int interstitials = ads->interstitialRequests;
    IAds::InterstitialFailed.raise("no fill");
    At(35);
    // The first failure at 30 s sets a retry for 40 s. This one at 35 s neither moves that retry
    // nor adds its own: one request comes at 40 s, and none has followed by 60 s.
    IAds::InterstitialFailed.raise("no fill"); // while the retry waits
    EXPECT_TRUE(manager->InterstitialFailedToLoad);
    At(39.9);
    EXPECT_EQ(ads->interstitialRequests, interstitials);
    At(40.1);
    EXPECT_EQ(ads->interstitialRequests, interstitials + 1);
    // The flag covers the time from the failure to the retry and is cleared once the new request
    // goes out.
    EXPECT_FALSE(manager->InterstitialFailedToLoad);
    At(60);
    EXPECT_EQ(ads->interstitialRequests, interstitials + 1);

    const int rewarded = ads->rewardedRequests;
    ads->rewardedLoaded = true;
    manager->ShowRewarded([] {});
    // Failing at 60 s brings the rewarded retry at 80 s, a wait of 20 s against 10 s for
    // interstitials. The check at 120 s shows that it is not repeated when no further failure is
    // reported.
    IAds::RewardedFailed.raise();
    At(79.9);
    EXPECT_EQ(ads->rewardedRequests, rewarded);
    At(80.1);
    EXPECT_EQ(ads->rewardedRequests, rewarded + 1);
    At(120);
    EXPECT_EQ(ads->rewardedRequests, rewarded + 1);
}

TEST_F(AdsManagerTest, AnInterstitialLoadFailingDoesNotEndARewardedShowing) {
    Start();
    DataArrives();
    ads->rewardedLoaded = true;
    manager->ShowRewarded([] {});
    // Both formats share isAdsShowing, so a background load failing for one must not clear it
    // while the other is on screen.
    IAds::InterstitialFailed.raise("no fill");
    EXPECT_TRUE(manager->isAdsShowing);
    EXPECT_EQ(manager->showing(), AdFormat::Rewarded);
}

} // namespace
} // namespace game
