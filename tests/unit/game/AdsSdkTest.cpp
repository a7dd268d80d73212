/*
 * Steps the ad SDK, the mediation provider and the ads manager together through simulated frames,
 * with tests for a showing watched to the end, one closed early, one that fails and loads that
 * never fill. Start comes first in each test: it sets the static mode before Build and then fills
 * the sdk and manager pointers that the other helpers use. Time passes only in frames of 0.05 s,
 * so the margins of 0.1 or 0.2 s around a deadline are a few frames wide.
 */
#include "ServicesFixture.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/services/AdCard.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsSdk.h"
#include "game/services/MediationAds.h"
#include "game/services/PlatformSDKs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

// The game-wide services with our ad SDK in the mode under test, stepped on a virtual wall
// clock; the analytics service is up, so the impression event reaches it.
class AdsSdkTest : public testing::ServicesFixture {
protected:
    AdsSdkTest() : ServicesFixture(testing::VirtualWallClockAt(1'800'000'000)) {}
    // The mode is static and outlives the fixture, so it goes back to Ready for the next test in
    // the same process.
    ~AdsSdkTest() override { AdsSdk::mode = AdsSdkMode::Ready; }

    // The mode has to be in place before Build, so that the services come up under it.
    void Start(AdsSdkMode mode) {
        AdsSdk::mode = mode;
        Build();
        sdk = AdsSdk::Instance();
        manager = AdsManager::instance;
        ASSERT_NE(sdk, nullptr);
        ASSERT_NE(manager, nullptr);
        AnalyticsSdk::shared().setCollectionEnabled(true);
        PlatformSDKs::Instance()->Init(); // the player's data arrives
    }
    // Rounds to the nearest whole frame: 0.9 s is 18 frames. Without the added half, a quotient a
    // hair under 18 would be cut to 17.
    void Wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) engine.runFrame(0.05);
    }
    // The rewarded advertisement loaded on request, as a screen would have it.
    void LoadRewarded() {
        // The wait runs two frames past the load time, so rounding of the frame sum cannot decide
        // the result.
        sdk->loadRewarded();
        Wait(AdsSdk::kLoadTime + 0.1);
        ASSERT_TRUE(manager->isRewardedReady());
    }
    // Null while no advertisement is on screen, which the tests use to check that the card has
    // gone.
    engine::Object* Card() { return engine.world().find("Advertisement"); }
    // Looked up afresh on each call, because the button comes and goes with the card.
    engine::ui::Button* CloseButton() {
        engine::Object* button = engine.world().find(AdCard::kCloseButtonName);
        return button ? button->getComponent<engine::ui::Button>() : nullptr;
    }
    // Collects pointers to the recorded events, not copies, so use the result before more events
    // are sent.
    std::vector<const AnalyticsSentEvent*> Sent(const std::string& name) const {
        std::vector<const AnalyticsSentEvent*> found;
        for (const AnalyticsSentEvent& event : AnalyticsSdk::shared().recent()) {
            if (event.name == name) found.push_back(&event);
        }
        return found;
    }

    AdsSdk* sdk = nullptr;
    AdsManager* manager = nullptr;
};

TEST_F(AdsSdkTest, StartsASecondAfterTheGameAndLoadsTwoSecondsAfterTheFirstAsk) {
    Start(AdsSdkMode::Ready);
    auto* provider = dynamic_cast<MediationAds*>(manager->provider.get());
    ASSERT_NE(provider, nullptr);
    // Eighteen frames stop at 0.9 s, just short of the start. The four frames after the check
    // bring the total to 1.1 s, just past it.
    Wait(0.9);
    EXPECT_FALSE(provider->isInit);
    Wait(0.2);
    EXPECT_TRUE(provider->isInit);
    EXPECT_TRUE(manager->isInit);

    // The first ask counts as time 0 and the second comes at 1.0 s. The checks fall at 1.9 s and
    // 2.1 s, so a second ask that restarted the load would not be ready before 3.0 s and would
    // fail the last one.
    sdk->loadRewarded();
    Wait(1.0);
    sdk->loadRewarded(); // while loading: the first load goes on
    Wait(0.9);
    EXPECT_FALSE(sdk->isRewardedAvailable());
    Wait(0.2);
    EXPECT_TRUE(sdk->isRewardedAvailable());
}

TEST_F(AdsSdkTest, AWatchedRewardedAdvertisementHoldsTheGamePaysOnceAndReportsItsImpression) {
    Start(AdsSdkMode::Ready);
    LoadRewarded();
    int paid = 0, unpaid = 0;
    // Each ending has its own counter, so a reward paid twice would show as 2 and a wrong ending
    // as a count in the other one.
    manager->ShowRewarded([&paid] { ++paid; }, [&unpaid] { ++unpaid; });
    ASSERT_NE(Card(), nullptr);
    ASSERT_NE(CloseButton(), nullptr);
    EXPECT_EQ(sdk->showing(), AdFormat::Rewarded);
    EXPECT_TRUE(engine.applicationPaused());
    EXPECT_FALSE(sdk->isRewardedAvailable()); // used up
    // The first check falls 0.2 s before the end of the showing and the next one 0.1 s after it.
    Wait(AdsSdk::kShowTime - 0.2);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(manager->isAdsShowing);
    Wait(0.3);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(unpaid, 0);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_FALSE(engine.applicationPaused());
    EXPECT_FALSE(manager->isAdsShowing);

    const auto impressions = Sent("ad_impression");
    ASSERT_EQ(impressions.size(), 1u);
    // The names are compared as an ordered list because the values below are read by position.
    std::vector<std::string> names;
    for (const AnalyticsParameter& p : impressions[0]->parameters) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency", "value"}));
    const auto& p = impressions[0]->parameters;
    // std::get throws when the variant holds another type, so these lines check the type of each
    // value as well as its content.
    EXPECT_EQ(std::get<std::string>(p[0].value), "house");
    EXPECT_EQ(std::get<std::string>(p[2].value), AdsSdk::kRewardedUnit);
    EXPECT_EQ(std::get<std::string>(p[3].value), "rewarded");
    EXPECT_EQ(std::get<std::string>(p[4].value), "USD");
    EXPECT_DOUBLE_EQ(std::get<double>(p[5].value), AdsSdk::kRewardedRevenue);
}

TEST_F(AdsSdkTest, TheCloseButtonEndsTheShowingAtOnceWithoutTheReward) {
    Start(AdsSdkMode::Ready);
    LoadRewarded();
    int paid = 0, unpaid = 0;
    manager->ShowRewarded([&paid] { ++paid; }, [&unpaid] { ++unpaid; });
    Wait(1.0);
    ASSERT_NE(CloseButton(), nullptr);
    // Invoking the handler stands in for a tap. One frame is then enough for the card to go and
    // the game to resume.
    CloseButton()->onClick.invoke();
    Wait(0.05);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_FALSE(engine.applicationPaused());
    EXPECT_FALSE(manager->isAdsShowing);
    // A further full show time passes, so a timer left over from the closed showing would have
    // paid by now.
    Wait(AdsSdk::kShowTime);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(unpaid, 1);
    EXPECT_EQ(Sent("ad_impression").size(), 1u); // it was seen, if briefly
}

TEST_F(AdsSdkTest, AnInterstitialShowsTheCardAndClosesItself) {
    Start(AdsSdkMode::Ready);
    Wait(AdsSdk::kLoadTime + 0.1);
    ASSERT_TRUE(sdk->isInterstitialReady()); // loaded when the player's data arrived
    manager->ShowInterstitial("", false);
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(manager->showing(), AdFormat::Interstitial);
    Wait(AdsSdk::kShowTime + 0.1);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_FALSE(manager->isAdsShowing);
    EXPECT_GT(manager->NextInterstitialIn(), 119.0); // the interval starts again at the close
    ASSERT_EQ(Sent("ad_impression").size(), 1u);
    EXPECT_EQ(std::get<std::string>(Sent("ad_impression")[0]->parameters[3].value), "interstitial");
}

TEST_F(AdsSdkTest, WithNoFillInterstitialLoadsFailAndRewardedNeverArrives) {
    Start(AdsSdkMode::None);
    Wait(AdsSdk::kLoadTime + 0.1);
    EXPECT_TRUE(manager->InterstitialFailedToLoad);
    // A whole minute more leaves room for repeated requests, none of which may produce an
    // advertisement.
    Wait(60);
    EXPECT_FALSE(sdk->isInterstitialReady());
    EXPECT_FALSE(manager->isRewardedReady());
}

TEST_F(AdsSdkTest, FailingShowingsShowNothingPayNothingAndTheNextLoadsTwentySecondsLater) {
    Start(AdsSdkMode::Fail);
    Wait(25); // loaded 20 s after the data, then 2 s
    ASSERT_TRUE(manager->isRewardedReady());
    int paid = 0, unpaid = 0;
    // In this mode the load succeeds and the showing fails. No frame runs between this call and
    // the checks below, so the unpaid callback must come from inside the call.
    manager->ShowRewarded([&paid] { ++paid; }, [&unpaid] { ++unpaid; });
    EXPECT_EQ(Card(), nullptr);
    EXPECT_FALSE(engine.applicationPaused());
    EXPECT_FALSE(manager->isAdsShowing);
    EXPECT_EQ(unpaid, 1);
    EXPECT_FALSE(manager->isRewardedReady());
    // The delay of 20 s and the load of 2 s make 22 s. The checks fall at 21.8 s and 22.2 s, on
    // either side of it.
    Wait(AdsManager::kRewardedRequestDelay + AdsSdk::kLoadTime - 0.2);
    EXPECT_FALSE(manager->isRewardedReady());
    Wait(0.4);
    EXPECT_TRUE(manager->isRewardedReady());
    // Long enough for a late reward from the failed showing to turn up, if there were one.
    Wait(AdsSdk::kShowTime);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(Sent("ad_impression").empty());
}

} // namespace
} // namespace game
