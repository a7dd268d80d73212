/*
 * Boots the game for each test and drives the diver's air from outside: draining, bites, open
 * screens, refills, drowning, revival and giving up. The fixture takes the health component from
 * the game manager, counts its static events in plain integers and puts a fake advertisement
 * service in the global slot. Most of the air tests dive first, set the air left directly to skip
 * a long wait, and then run frames so the component can react before flags, texts and events are
 * read. The button tests go through one drowning helper, because revival and giving up start from
 * a dead diver.
 */
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/player/DiverAnimations.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerParams.h"
#include "game/services/IAdsManager.h"
#include "game/services/PlatformSDKs.h"
#include "game/ui/MiddleTipsPopup.h"
#include "unit/game/InterfaceFixture.h"
#include "unit/game/ShippedCatalog.h"

#include <cmath>

namespace game::testing {
namespace {

// An advertisement service whose readiness the test sets; it keeps the rewarded callback so
// the test decides when the player "finishes watching".
class FakeAds final : public IAdsManager {
public:
    bool rewardedReady = false;
    bool interstitialReady = false;
    int rewardedShown = 0;
    int interstitialsShown = 0;
    // Holds the callback of the latest rewarded ad; a further ShowRewarded replaces it. It is
    // empty until an ad is shown, so a test checks it before calling it.
    std::function<void()> pendingReward;

    bool isRewardedReady() const override { return rewardedReady; }
    // Neither callback runs here. The not-rewarded one is dropped, and the reward is granted when
    // the test invokes pendingReward, which may be long after the diver was revived.
    void ShowRewarded(std::function<void()> onRewarded, std::function<void()> /*onNotRewarded*/) override {
        ++rewardedShown;
        pendingReward = std::move(onRewarded);
    }
    bool isInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial(std::string_view, bool) override { ++interstitialsShown; }
};

// The booted game with the diver's air under test; the diver "under water" as the surface
// events would tell it, while the camera stays at the boat so nothing else changes.
class PlayerHealthTest : private ShippedCatalog, public InterfaceFixture {
protected:
    // ShippedCatalog is the first base, so it is constructed before InterfaceFixture and destroyed
    // after it. Both are complete when this body asks Manager() for the health component.
    PlayerHealthTest() {
        health = Manager().playerHealth.get();
        // The event carries a bool and just the true ones are counted, so hiding a tip does not
        // add to the total.
        tips_ = MiddleTipsPopup::ShowMiddleTip.subscribe([this](bool shown) { tips += shown ? 1 : 0; });
        deaths_ = PlayerHealth::PlayerDeath.subscribe([this] { ++deathsRaised; });
        revives_ = PlayerHealth::PlayerRevive.subscribe([this] { ++revivesRaised; });
        supplies_ = PlayerHealth::AirSupply.subscribe([this] { ++airSupplies; });
        // The global slot gets the address of a fixture member, so the destructor has to clear it
        // before that member's lifetime ends.
        IAdsManager::instance = &ads;
    }
    ~PlayerHealthTest() override { IAdsManager::instance = nullptr; }

    void Dive() { health->IsUpperWater(false); }
    void Surface() { health->IsUpperWater(true); }
    // Long stretches in coarse frames; the air is kept by the game clock, not by frames.
    void Advance(double seconds) { Frames(static_cast<int>(seconds / 0.1 + 0.5), 0.1); }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (const auto& entry : health->deathScreen) out.push_back(entry.shown);
        return out;
    }
    std::string TipText() { return engine.world().findComponent<MiddleTipsPopup>(true)->message->text; }
    bool DrownedScreenUp() const { return health->canvasGroup->object().activeInHierarchy(); }
    // Leaves 0.05 s of air and lets five frames use it up, then waits 0.6 s more so the delayed
    // part of the death has happened too. A failed ASSERT here returns from this helper alone, and
    // the calling test carries on.
    void Drown() {
        Dive();
        health->SetAirLeft(0.05f);
        Frames(5);
        ASSERT_TRUE(health->isDead);
        Seconds(0.6);
    }
    EquipmentControllerExtensions& Inventory() { return *EquipmentSystem::Instance()->equipmentControllerExt; }
    // The comparison yields a bool, which adds 1 for a fish and 0 for anything else.
    int FishItems() {
        int count = 0;
        for (const auto& item : Inventory().GetAllPlayerEquipments()) count += item->equipmentCategory == EquipmentCategory::Fishes;
        return count;
    }
    PlayerInfo& Record() { return *PlatformSDKs::Instance()->PlayerInfo; }

    PlayerHealth* health = nullptr;
    FakeAds ads;
    int tips = 0;
    int deathsRaised = 0;
    int revivesRaised = 0;
    int airSupplies = 0;

private:
    // Declared after the counters their lambdas write to, so they are destroyed first, members
    // being destroyed in reverse order.
    engine::Subscription tips_, deaths_, revives_, supplies_;
};

// A base tank holds 180 s, so the warnings at 20, 10 and 5 s left fall at 160, 170 and 175 s under
// water. Each step looks 0.2 s before or after one of these moments, which is two coarse frames of
// 0.1 s.
TEST_F(PlayerHealthTest, WithTheBaseTankEachWarningFiresOnceAfter160_170And175Seconds) {
    ASSERT_NE(health, nullptr);
    ASSERT_FLOAT_EQ(health->timeToWater, 180);
    health->ResetUpTimeWater();
    Dive();
    const struct {
        double until;
        std::vector<bool> shown;
    } steps[] = {{159.8, {false, false, false}}, {160.2, {true, false, false}}, {169.8, {true, false, false}},
                 {170.2, {true, true, false}},   {174.8, {true, true, false}},   {175.2, {true, true, true}}};
    double at = 0;
    for (const auto& step : steps) {
        // The steps hold absolute times, so the difference from the last one is run. 160.2 - 159.8
        // is not exactly 0.4 in floating point, but Advance rounds to the nearest frame and runs
        // 4.
        Advance(step.until - at);
        at = step.until;
        EXPECT_EQ(Shown(), step.shown) << "at " << step.until << " s";
    }
    EXPECT_EQ(tips, 3);
    EXPECT_EQ(TipText(), "Running out of air");
    EXPECT_GT(health->death3->color.a, 0.0f) << "the 5 s overlay is up";
    // The overlay came at about 175 s and the last step ended at 175.2, so 1.6 s more reaches
    // 176.8, past its end at 176.5.
    Seconds(1.6);
    EXPECT_FLOAT_EQ(health->death3->color.a, 0.0f) << "and gone 1.5 s after it came";
}

// Both 19 and 15 lie below the 20 s warning and above the 10 s one, so just the first flag is in
// play. It stays set through a second at the surface and a new dive, which keeps the tip count at
// 1 until ResetUpTimeWater clears it.
TEST_F(PlayerHealthTest, ResurfacingDoesNotRearmTheWarningsButAResetDoes) {
    Dive();
    health->SetAirLeft(19);
    Frames(2);
    Surface();
    Seconds(1);
    Dive();
    health->SetAirLeft(15);
    Frames(2);
    EXPECT_EQ(tips, 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    health->ResetUpTimeWater();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    health->SetAirLeft(19);
    Frames(2);
    EXPECT_EQ(tips, 2);
}

TEST_F(PlayerHealthTest, ABiteTakesSecondsOffAndCanPassSeveralWarningsAtOnce) {
    Dive();
    health->SetAirLeft(18);
    Frames(2);
    ASSERT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    // Read after the two frames, so the air they used is not mistaken for part of the bite.
    const float before = health->AirLeft();
    health->GetHit(15);
    EXPECT_NEAR(health->AirLeft(), before - 15, 1e-3f);
    // 18 - 15 leaves about 3 s, and 3 / 180 is 1.67 percent, which rounds up to 2.
    EXPECT_EQ(health->oxygenValueTxt->text, "2%") << "the bar shows the bite at once";
    EXPECT_EQ(TipText(), "I was bitten by a shark!");
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true})) << "3 s left: the 10 s and 5 s warnings both";
    EXPECT_EQ(EventsNamed("SHARK_BITE"), 1);
    Seconds(0.5);
    EXPECT_GT(health->death2->color.a, 0.0f);
    EXPECT_GT(health->death3->color.a, 0.0f);
}

// Settings opens at 100 s of air, and the menu opens and closes on top of it. If the inner close
// ended the hold, the 10 s that follow would be lost. The air is read after the last close, so
// what counts is the value the diver gets back.
TEST_F(PlayerHealthTest, AnOpenScreenHoldsTheAirAndOnlyItsOwnCloseRestoresIt) {
    Dive();
    health->SetAirLeft(100);
    Views().ShowView(EquipViewTypes::Settings);
    Advance(30);
    Views().ShowView(EquipViewTypes::Menu);
    Views().HideView(EquipViewTypes::Menu);
    EXPECT_TRUE(health->isEquipViewShowing) << "the settings are still open";
    Advance(10);
    Views().HideView(EquipViewTypes::Settings);
    EXPECT_NEAR(health->AirLeft(), 100, 0.01f) << "40 s behind screens cost no air";

    // Spends 20 s so that the current air, 80, differs from the 100 held earlier. A second close
    // that reapplied the held value would then show up as a jump back to 100.
    Advance(20);
    ASSERT_NEAR(health->AirLeft(), 80, 0.05f);
    // A close with no open before it (a view that was never shown) brings back nothing.
    Views().HideView(EquipViewTypes::Settings);
    EXPECT_NEAR(health->AirLeft(), 80, 0.05f);
}

// 54 s is 30 percent of 180, so 126 s of air must come back. It is not yet at 179 after 5.1 s but
// is full after 5.4 s, which brackets the refill time between the two.
TEST_F(PlayerHealthTest, AtTheSurfaceThirtyPercentRefillsInAboutFiveSecondsAndAirSupplyOncePerRun) {
    Dive();
    health->SetAirLeft(54);
    Frames(1);
    Surface();
    Seconds(5.1);
    EXPECT_LT(health->AirLeft(), 179);
    EXPECT_EQ(airSupplies, 1);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(health->AirLeft(), 180);
    EXPECT_EQ(health->oxygenValueTxt->text, "100%");
    Seconds(2);
    EXPECT_FLOAT_EQ(health->AirLeft(), 180) << "never more than a full tank";

    // A second dive in the same run gets well below the first one's air, yet surfacing must not
    // raise AirSupply again.
    Dive();
    health->SetAirLeft(20);
    Frames(1);
    Surface();
    Frames(2);
    EXPECT_EQ(airSupplies, 1);
}

// With a lifetime of 100 s no bubble expires, so aliveCount is the total released so far. The 100
// frames at the surface cover one multiple of 100, so the expected zero does depend on being out
// of the water.
TEST_F(PlayerHealthTest, UnderWaterThreeBubblesLeaveOnEveryHundredthFrame) {
    ASSERT_TRUE(health->bubble);
    health->bubble->clear();
    health->bubble->lifetime = 100; // every bubble outlives the test
    Frames(100);
    EXPECT_EQ(health->bubble->aliveCount(), 0) << "none at the surface";
    Dive();
    while (engine.clock().frameCount() % 100 != 0) Frames(1);
    // The clock now stands at a multiple of 100, and the next frame is the one that releases
    // bubbles. The 99 after it release none, and one more completes the next hundred, giving 3 +
    // 3.
    Frames(1);
    EXPECT_EQ(health->bubble->aliveCount(), 3);
    Frames(99);
    EXPECT_EQ(health->bubble->aliveCount(), 3);
    Frames(1);
    EXPECT_EQ(health->bubble->aliveCount(), 6);
}

// 90.2 of 180 is 50.1 percent and shows 51, while 0.1 shows 1, so 0% appears just when no air is
// left. Fill is held between 0 and 1 (200 gives 1, -3 gives 0), and a tank of zero or negative
// size counts as empty instead of being divided by.
TEST_F(PlayerHealthTest, HudFillAndPercentRoundUpAndNeverDivideByAnEmptyTank) {
    const struct {
        float left, full;
        float fill;
        const char* text;
    } cases[] = {{90, 180, 0.5f, "50%"}, {90.2f, 180, 90.2f / 180, "51%"}, {0.1f, 180, 0.1f / 180, "1%"},
                 {180, 180, 1, "100%"},  {200, 180, 1, "100%"},              {-3, 180, 0, "0%"},
                 {10, 0, 0, "0%"},       {10, -5, 0, "0%"}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(PlayerHealth::BarFill(c.left, c.full), c.fill) << c.left << " of " << c.full;
        EXPECT_EQ(PlayerHealth::PercentText(c.left, c.full), c.text) << c.left << " of " << c.full;
    }
    // Takes the same empty-tank case through the component, from the parameters to the bar and its
    // text.
    Manager().playersParams->oxygenLevel = 0;
    health->UpdateParams();
    EXPECT_EQ(health->progress->fillAmount, 0.0f);
    EXPECT_EQ(health->oxygenValueTxt->text, "0%");
}

// The order matters: the clock stop, the death count, the lower-case event and the screen come
// with the death itself, while the upper-case event follows within the next half second.
// StartSwimming comes first because the last check concerns a swimming figure.
TEST_F(PlayerHealthTest, DrowningStopsTheClockShowsTheScreenAndCountsInOrder) {
    const int deathsBefore = Record().DeathCount();
    Manager().playerController->StartSwimming();
    Dive();
    health->SetAirLeft(0.05f);
    Frames(5);
    ASSERT_TRUE(health->isDead);
    EXPECT_TRUE(health->StopTimer);
    EXPECT_EQ(Record().DeathCount(), deathsBefore + 1);
    EXPECT_EQ(EventsNamed("death"), 1);
    EXPECT_EQ(EventsNamed("DEATH"), 0);
    EXPECT_EQ(deathsRaised, 1);
    EXPECT_TRUE(DrownedScreenUp());
    EXPECT_GT(health->drownedBG->anchoredPosition.y, 100.0f) << "sliding in from below the screen's top";
    // The picture is still at its starting scale of 0.2 here and reaches 1.0 by the check 1.1 s
    // later, together with the slide and the fade.
    EXPECT_NEAR(health->drownedPic->object().transform().localScale().x, 0.2f, 1e-4f);
    Seconds(0.5);
    EXPECT_EQ(EventsNamed("DEATH"), 1);
    Seconds(0.6);
    EXPECT_NEAR(health->drownedBG->anchoredPosition.y, 0.0f, 1e-3f);
    EXPECT_NEAR(health->canvasGroup->alpha, 1.0f, 1e-4f);
    EXPECT_NEAR(health->drownedPic->object().transform().localScale().x, 1.0f, 1e-4f);
    Advance(20);
    EXPECT_TRUE(health->isDead) << "dead until a button is pressed";
    EXPECT_EQ(deathsRaised, 1);
    health->GetHit(10);
    EXPECT_EQ(EventsNamed("SHARK_BITE"), 0) << "the dead are bitten no more";
    ASSERT_NE(health->animator, nullptr);
    EXPECT_TRUE(health->animator->isInState(DiverAnimations::kDrowned)) << "the swimming figure goes limp";
}

// Both kinds of ad are ready, so the choice of the rewarded one is a real preference. Two presses
// before any frame runs must give one ad and one revival, and the revival does not wait for the
// reward callback.
TEST_F(PlayerHealthTest, ReviveShowsAReadyRewardedAdAndRevivesOnceWhateverItsCallbackDoes) {
    ads.rewardedReady = true;
    ads.interstitialReady = true;
    Drown();
    // Gold and fish are read after the death, so a later difference could come just from the
    // revival, which must cost neither.
    const int gold = Record().Gold();
    const int fish = FishItems();
    health->btnReward->onClick.invoke();
    health->btnReward->onClick.invoke();
    Frames(2);
    EXPECT_EQ(ads.rewardedShown, 1);
    EXPECT_EQ(ads.interstitialsShown, 0) << "a rewarded ad was ready";
    EXPECT_FALSE(health->isDead);
    EXPECT_FALSE(DrownedScreenUp());
    EXPECT_NEAR(health->AirLeft(), 180, 0.05f);
    EXPECT_EQ(EventsNamed("LOAD_LEVEL"), 1);
    EXPECT_EQ(revivesRaised, 1);
    ASSERT_TRUE(ads.pendingReward);
    ads.pendingReward();
    Frames(2);
    EXPECT_EQ(EventsNamed("LOAD_LEVEL"), 1) << "the late callback revives no one";
    EXPECT_EQ(revivesRaised, 1);
    EXPECT_EQ(Record().Gold(), gold);
    EXPECT_EQ(FishItems(), fish);
    EXPECT_TRUE(Manager().playerController->isInit);
    EXPECT_FALSE(Manager().playerController->hasDived) << "back on the boat";

    // The next death is revived again.
    Drown();
    ads.rewardedReady = false;
    health->btnReward->onClick.invoke();
    Frames(2);
    EXPECT_EQ(ads.interstitialsShown, 1) << "only an interstitial was ready";
    EXPECT_EQ(EventsNamed("LOAD_LEVEL"), 2);
}

// An empty service slot must not block the button: the revival goes ahead without showing
// anything.
TEST_F(PlayerHealthTest, WithNoAdvertisementTheReviveStillRevives) {
    IAdsManager::instance = nullptr;
    Drown();
    health->btnReward->onClick.invoke();
    Frames(2);
    EXPECT_FALSE(health->isDead);
    EXPECT_EQ(EventsNamed("LOAD_LEVEL"), 1);
    Manager().playerController->StartSwimming();
    Frames(2);
    EXPECT_FALSE(health->animator->isInState(DiverAnimations::kDrowned)) << "the revived diver swims again";
}

TEST_F(PlayerHealthTest, GivingUpLosesEveryFishSetsFiveGoldAndReloadsOnce) {
    Record().SetGold(1234);
    ASSERT_GT(FishItems(), 0) << "the starting kit holds a fish";
    Drown();
    ads.interstitialReady = true;
    // Giving up is pressed first and the revive button right after it, with no frame between. Had
    // the second press counted, it would have added another interstitial or another LOAD_LEVEL.
    health->btnCancel->onClick.invoke();
    health->btnReward->onClick.invoke();
    Frames(2);
    EXPECT_EQ(ads.interstitialsShown, 1);
    EXPECT_EQ(ads.rewardedShown, 0) << "the revive button does nothing once giving up is under way";
    EXPECT_EQ(FishItems(), 0);
    // Gold is set to 5 whatever it was, here 1234, not reduced by an amount.
    EXPECT_EQ(Record().Gold(), 5);
    EXPECT_EQ(EventsNamed("DEATH_RESET"), 1);
    EXPECT_EQ(EventsNamed("LOAD_LEVEL"), 1);
    EXPECT_FALSE(health->isDead);
}

} // namespace
} // namespace game::testing
