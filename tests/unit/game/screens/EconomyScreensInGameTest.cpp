/*
 * Runs the victory, banner, money, wheel and gem shop screens inside a live interface and checks
 * what they pay, charge and show. A test typically prepares the player's record, opens a view,
 * lets time pass with Frames or Seconds, calls a button's handler and then reads the record or the
 * inventory again. Advertisements come from a local service that stores its callbacks, so the test
 * decides when and how a showing ends. That service is reached through the static
 * IAdsManager::instance, which the fixture clears at its end.
 */
#include "unit/game/InterfaceFixture.h"
#include "unit/game/ShippedCatalog.h"

#include "engine/core/Culture.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/progress/PlayerInfo.h"
#include "game/screens/InAppItemUI.h"
#include "game/screens/InAppShop.h"
#include "game/screens/LuckySpinView.h"
#include "game/screens/MoneyUI.h"
#include "game/screens/RewardedBanner.h"
#include "game/screens/SpinItemUI.h"
#include "game/screens/VictoryView.h"
#include "game/ui/GamePlayUI.h"
#include "game/services/IAdsManager.h"
#include "game/services/PlatformSDKs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::InterfaceFixture;

// An advertisement service whose showing ends as the test says: with the reward or without.
class AnsweredAdvertisement final : public IAdsManager {
public:
    bool isRewardedReady() const override { return ready; }
    // Keeps the callbacks instead of running them, so nothing is paid until a test calls reward()
    // or noReward(). Each call overwrites the pair stored before, even with empty functions, so an
    // empty reward after a call shows that none was asked for.
    void ShowRewarded(std::function<void()> onRewarded, std::function<void()> onNotRewarded) override {
        ++shown;
        reward = std::move(onRewarded);
        noReward = std::move(onNotRewarded);
    }
    bool isInterstitialReady() const override { return false; }
    void ShowInterstitial(std::string_view, bool) override {}
    bool ready = true;
    int shown = 0;
    std::function<void()> reward, noReward;
};

// The catalog base is listed first, so it is constructed before the interface and destroyed after
// it.
class EconomyScreensTest : private testing::ShippedCatalog, public InterfaceFixture {
protected:
    // The instance may point at a service local to a test body. It is cleared here because this
    // body runs before the base classes are destroyed.
    ~EconomyScreensTest() override { IAdsManager::instance = nullptr; }

    PlayerInfo& Record() { return *PlatformSDKs::Instance()->PlayerInfo; }
    EquipmentControllerExtensions& Inventory() { return *EquipmentSystem::Instance()->equipmentControllerExt; }
    // The class must match the view type, since the result of the cast is dereferenced at once.
    template <class View>
    View& Screen(EquipViewTypes type) { return *dynamic_cast<View*>(Views().Find(type)); }
    bool Holds(EquipmentType kind) {
        for (const auto& item : Inventory().GetAllPlayerEquipments()) {
            if (item->equipmentType == kind) return true;
        }
        return false;
    }
    // A scene container that is gone counts as 0 items. Tests compare the figure before and after
    // an action to see that nothing was dropped into the scene.
    std::size_t SceneItems() {
        const auto scene = EquipmentSystem::Instance()->containers.scene.lock();
        return scene ? Inventory().GetEquipmentsFromContainer(scene.get()).size() : 0;
    }
    // No room left in the pocket or the backpack.
    void FillPockets() {
        // Cutting the capacity to 0 leaves the contents of both containers as they were. A missing
        // container is skipped, and the check below confirms that no free space is counted
        // anywhere else.
        for (const auto& container : {EquipmentSystem::Instance()->containers.pocket.lock(), EquipmentSystem::Instance()->containers.backpack.lock()}) {
            if (container) container->eqSer.capacity = 0;
        }
        ASSERT_EQ(Inventory().CheckPlayerFreeSpace(), 0);
    }
    // Holds the key of the last tip announced. It is declared before the subscription whose
    // callback writes to it, so it is destroyed after that subscription.
    std::string tip;
    engine::Subscription tips = EquipmentControllerExtensions::onMiddleTip.subscribe([this](const std::string& key) { tip = key; });
};

// ---- Victory ----

TEST_F(EconomyScreensTest, AtLevelZeroTheVictoryShowsNothingAndPaysTenOnceTheEntranceIsOver) {
    // The two waits fall on either side of the end of the entrance: a claim after 0.3 s closes the
    // view without paying, one after 0.6 s pays 10. Level 0 makes the drawn reward 0, so the 10
    // does not come from the draw.
    for (const double wait : {0.3, 0.6}) {
        SCOPED_TRACE(wait);
        Record().SetExperience(0);
        ASSERT_EQ(Record().UserLevel(), 0);
        auto& victory = Screen<VictoryView>(EquipViewTypes::Victory);
        Views().ShowView(EquipViewTypes::Victory);
        EXPECT_EQ(victory.moneyCount->text, "0");
        Seconds(wait);
        const int gold = Record().Gold();
        victory.BtnClaim();
        EXPECT_EQ(Record().Gold(), gold + (wait > 0.5 ? 10 : 0));
        EXPECT_EQ(victory.moneyCount->text, "0") << "the figure on screen keeps the drawn value";
        EXPECT_FALSE(Views().IsActive(EquipViewTypes::Victory));
        Frames(2);
    }
}

TEST_F(EconomyScreensTest, TheDoubleClaimIsOfferedFromTheSecondCycle) {
    auto& victory = Screen<VictoryView>(EquipViewTypes::Victory);
    for (const int cycle : {0, 1, 2, 5}) {
        Record().SetCurrentLevelCycle(cycle);
        Views().ShowView(EquipViewTypes::Victory);
        EXPECT_EQ(victory.btnX2Claim->object().activeSelf(), cycle > 1) << cycle;
        // Hiding the view gives the next cycle a showing of its own, in which the button is
        // decided anew.
        Views().HideView(EquipViewTypes::Victory);
    }
}

TEST_F(EconomyScreensTest, ADoubleClaimNeverLosesTheVictory) {
    AnsweredAdvertisement ads;
    IAdsManager::instance = &ads;
    // The experience has to lift the player above level 0, where the drawn reward is 0 and a
    // doubled payment would look like none.
    Record().SetExperience(600);
    Record().SetCurrentLevelCycle(2);
    auto& victory = Screen<VictoryView>(EquipViewTypes::Victory);
    // Opens the view, waits past the entrance and presses the double claim. The drawn reward is
    // read before the press, because the payments that follow are measured against it.
    const auto claim = [&] {
        Views().ShowView(EquipViewTypes::Victory);
        Seconds(0.6);
        const int reward = victory.lastGoldValue;
        EXPECT_GT(reward, 0);
        victory.btnClaimX2();
        return reward;
    };

    // A finished advertisement pays twice, one closed early pays once.
    int gold = Record().Gold();
    int reward = claim();
    EXPECT_FALSE(Views().IsActive(EquipViewTypes::Victory));
    EXPECT_EQ(Record().Gold(), gold) << "nothing before the advertisement ends";
    // The view has already closed by now, so the payment rests on the stored callback alone. For a
    // drawn reward of 40 it has to add 80.
    ads.reward();
    EXPECT_EQ(Record().Gold(), gold + 2 * reward);
    Frames(2);

    gold = Record().Gold();
    reward = claim();
    ads.noReward();
    EXPECT_EQ(Record().Gold(), gold + reward);
    Frames(2);

    // With none ready the view stays, and its single claim pays.
    ads.ready = false;
    gold = Record().Gold();
    reward = claim();
    EXPECT_TRUE(Views().IsActive(EquipViewTypes::Victory));
    // The stored reward was still the second claim's callback. Finding it empty shows that
    // ShowRewarded was called again, this time with no reward to run.
    EXPECT_FALSE(ads.reward) << "asked only for its \"No Ads\" answer: nothing waits on it";
    victory.BtnClaim();
    EXPECT_EQ(Record().Gold(), gold + reward);
}

// ---- Rewarded banner ----

class BannerTest : public EconomyScreensTest {
protected:
    // The base fixture is complete before this member is initialised, so there is a world to
    // search. Starting the banner at 0 lets the tests count their seconds from there.
    BannerTest() : banner(*engine.world().findComponent<RewardedBanner>(true)) {
        Manager().UiView->ShowView(EquipViewTypes::GamePlay);
        banner.StartAt(0);
    }
    // The whole seconds, between `from` and `to`, in which the banner came out or went in,
    // stepping it at 50 frames a second.
    std::vector<double> Changes(double from, double to) {
        std::vector<double> changes;
        // Starts from the banner's present state, so only a change within the given span is
        // recorded, not the state it begins in.
        bool out = banner.isRewardedShow;
        for (int frame = static_cast<int>(from * 50); frame <= static_cast<int>(to * 50); ++frame) {
            banner.Tick(frame / 50.0);
            // Rounding down removes the frame fraction: a change first seen at 45.02 is listed as
            // 45.
            if (banner.isRewardedShow != out) changes.push_back(std::floor(frame / 50.0));
            out = banner.isRewardedShow;
        }
        return changes;
    }
    RewardedBanner& banner;
};

TEST_F(BannerTest, ComesOutAfter45SecondsForFifteenThenEvery25) {
    // The entries alternate between coming out and going in: out at 45, 90 and 115, in at 60 and
    // 105. Each next time is fixed on coming out, so 45 + 45 = 90 still uses the first interval
    // and 90 + 25 = 115 the shorter one.
    EXPECT_EQ(Changes(0, 120), (std::vector<double>{45, 60, 90, 105, 115}));
}

TEST_F(BannerTest, AfterAPayoutItComesBackAtTheMomentFixedWhenItCameOut) {
    AnsweredAdvertisement ads;
    IAdsManager::instance = &ads;
    EXPECT_EQ(Changes(0, 50), std::vector<double>{45});
    const int gold = Record().Gold();
    // Read before the press, so the payout is compared with the offer the player accepted.
    const int offer = banner.rewardedCnt;
    banner.OnPressed();
    // The press is recorded at once, while the gold waits for the advertisement's callback.
    EXPECT_EQ(Record().RewardedBannerCnt(), 1);
    EXPECT_EQ(EventsNamed("REWARDED_PRESSED"), 1);
    ASSERT_TRUE(ads.reward);
    ads.reward();
    EXPECT_EQ(Record().Gold(), gold + offer);
    EXPECT_FALSE(banner.isRewardedShow);
    // Out again at 90 as fixed at 45, in after its 15 s; the next coming out was fixed at 90
    // from the 75 s interval after the payout.
    EXPECT_EQ(Changes(50, 170), (std::vector<double>{90, 105, 165}));
}

TEST_F(BannerTest, TheOfferGrowsWithTheCycle) {
    for (const int cycle : {0, 3}) {
        Record().SetCurrentLevelCycle(cycle);
        bool small = false, big = false;
        for (int i = 0; i < 300; ++i) {
            // Resetting these two fields makes Tick(0) bring the banner out again, so each of the
            // 300 passes draws a fresh offer.
            banner.isRewardedShow = false;
            banner.lastRewardedShow = -1;
            banner.Tick(0);
            // Both bounds scale with the cycle: cycle 0 allows 50 to 199, cycle 3 allows 200 to
            // 796.
            EXPECT_GE(banner.rewardedCnt, 50 * (cycle + 1));
            EXPECT_LE(banner.rewardedCnt, 199 * (cycle + 1));
            small |= banner.rewardedCnt < 100 * (cycle + 1);
            big |= banner.rewardedCnt >= 100 * (cycle + 1);
        }
        // The flags split the range at 100 * (cycle + 1), which is 400 for cycle 3. Over 300 draws
        // both parts should turn up, so an offer stuck in one of them fails here.
        EXPECT_TRUE(small && big) << cycle;
        EXPECT_EQ(banner.moneyCount->text, "+" + std::to_string(banner.rewardedCnt));
    }
}

// ---- Money display ----

TEST_F(EconomyScreensTest, TheGoldCounterCountsInGoldThenSettlesOnTheFigureInTheCulture) {
    Manager().GamePlayUi->HideGamePlayUI(false);
    auto& money = *engine.world().findComponent<MoneyUI>(true);
    engine::Culture::setCurrent(engine::Culture("en"));
    // As long as the whole count below is given, 1 s and then 1.1 s, so a count already under way
    // can end before the new one starts.
    Seconds(2.1);
    Record().SetGold(12345);
    Frames(1);
    EXPECT_FLOAT_EQ(money.moneyCount->fontSize, MoneyUI::kCountingSize);
    EXPECT_EQ(money.moneyCount->color, MoneyUI::kCountingColour);
    // Halfway through, the final figure must not show yet. The second wait brings the total to 2.1
    // s, by which time text, size and colour have settled.
    Seconds(1);
    EXPECT_NE(money.moneyCount->text, "12,345") << "still counting";
    Seconds(1.1);
    EXPECT_EQ(money.moneyCount->text, "12,345");
    EXPECT_FLOAT_EQ(money.moneyCount->fontSize, MoneyUI::kRestingSize);
    EXPECT_EQ(money.moneyCount->color, glm::vec4(1.0f));
    Record().SetGems(1500);
    // Gems are written at once: no frame passes between setting them and reading the text.
    EXPECT_EQ(money.gemsCount->text, "1,500");
    engine::Culture::setCurrent(engine::Culture("ru"));
    // Russian groups digits with a no-break space, U+00A0. It looks like a plain space in a
    // failure message but does not compare equal to one.
    EXPECT_EQ(MoneyUI::Figure(12345), "12\u00a0345");
    // The current culture is static and outlives this test, so it is put back for whatever formats
    // numbers next.
    engine::Culture::setCurrent(engine::Culture("en"));
}

// ---- Lucky spin ----

TEST_F(EconomyScreensTest, ASpinWithNoRoomDoesNotStartAndCostsNothing) {
    AnsweredAdvertisement ads;
    IAdsManager::instance = &ads;
    // One skip in hand gives the spin something to take. Both ways of paying are checked below:
    // the skip must remain and no advertisement may be asked for.
    Record().SetSkipAds(1);
    auto& wheel = Screen<LuckySpinView>(EquipViewTypes::LuckySpin);
    Views().ShowView(EquipViewTypes::LuckySpin);
    FillPockets();
    wheel.StartSpin();
    EXPECT_FALSE(wheel.Turning());
    EXPECT_EQ(Record().SkipAds(), 1);
    EXPECT_EQ(ads.shown, 0);
    EXPECT_EQ(tip, "7");
}

TEST_F(EconomyScreensTest, EachPrizeKindIsPaidWhereThePlayerUsesIt) {
    auto& wheel = Screen<LuckySpinView>(EquipViewTypes::LuckySpin);
    Views().ShowView(EquipViewTypes::LuckySpin);
    SpinItemUI& segment = *wheel.itemList[3];
    // Loads segment 3 with a chosen kind and collects it directly, without a spin, so the payout
    // does not depend on the draw or the angle.
    const auto prize = [&](EquipmentType kind, int count) {
        segment.Init(Inventory().GetEquipmentByType(kind), count);
        wheel.GetEquipment(3);
    };
    const int gold = Record().Gold(), gems = Record().Gems();
    prize(EquipmentType::Gold1, 120);
    prize(EquipmentType::Gems1, 2);
    prize(EquipmentType::SkipRewarded, 2);
    EXPECT_EQ(Record().Gold(), gold + 120);
    EXPECT_EQ(Record().Gems(), gems + 2);
    EXPECT_EQ(Record().SkipAds(), 2) << "won skips are the record's";
    EXPECT_FALSE(Holds(EquipmentType::SkipRewarded));
    // Other packs pay what they hold.
    prize(EquipmentType::Gold3, 0);
    // With a count of 0 the pack falls back on the amount in its catalog entry. The 120 from the
    // first pack is still in the balance and has to be added.
    EXPECT_EQ(Record().Gold(), gold + 120 + Inventory().GetEquipmentByType(EquipmentType::Gold3)->eqSer.amount);
    EXPECT_FALSE(Holds(EquipmentType::Gold3));
    const std::size_t inScene = SceneItems();
    prize(EquipmentType::Mask4, 0);
    EXPECT_TRUE(Holds(EquipmentType::Mask4));
    // An unchanged scene count shows that the mask went to the player and was not laid down in the
    // scene.
    EXPECT_EQ(SceneItems(), inScene);
    // A counted kind joins the stack the player holds; what is announced is that stack.
    std::vector<std::shared_ptr<EquipmentPassport1>> announced;
    const engine::Subscription changes =
        EquipmentControllerExtensions::onEquipmentChange.subscribe([&announced](const auto& item) { announced.push_back(item); });
    prize(EquipmentType::gas500, 0);
    prize(EquipmentType::gas500, 0);
    EXPECT_EQ(Inventory().GetItemCount(EquipmentType::gas500), 2);
    int stacks = 0;
    // Each match adds 1, so this counts separate items of the kind. Two units in two stacks would
    // pass the count of 2 above and fail here.
    for (const auto& item : Inventory().GetAllPlayerEquipments()) stacks += item->equipmentType == EquipmentType::gas500;
    EXPECT_EQ(stacks, 1);
    ASSERT_FALSE(announced.empty());
    for (const auto& item : announced) {
        // The comparison is by pointer: announcing the newly won item, after its units were merged
        // into the held stack, would fail even though the kind is the same.
        const auto held = Inventory().GetAllPlayerEquipments();
        EXPECT_NE(std::find(held.begin(), held.end(), item), held.end()) << "only held items are announced";
    }
}

// ---- Gem shop ----

class GemShopTest : public EconomyScreensTest {
protected:
    GemShopTest() : shop(Screen<InAppShop>(EquipViewTypes::InAppShop)) {}
    // A copy of a catalog kind at the given prices.
    InAppShop::Descriptor Priced(EquipmentType kind, int gold, int gems) {
        // Prices are set on a clone, so the shared catalog entry keeps its own for other lookups.
        auto copy = Inventory().GetEquipmentByType(kind)->Clone();
        copy->goldPrice = gold;
        copy->gemsPrice = gems;
        return copy;
    }
    // Null when no popup is open. The pointer refers to the popup on show, so it is fetched again
    // after each press.
    const PopUpInfo* Current() { return Popups().Current() ? &*Popups().Current() : nullptr; }
    // Presses the current popup's button (0 for the first) as the player would.
    void Press(int button) {
        ASSERT_NE(Current(), nullptr);
        engine::Object* popups = engine.world().find("Popups");
        ASSERT_NE(popups, nullptr);
        // The object names count from 1, so button 0 is found as "Simple Popup Button 1".
        engine::Object* pressed = popups->findChild("Safe Area/Simple Popup/Simple Popup Panel/Simple Popup Button " + std::to_string(button + 1));
        ASSERT_NE(pressed, nullptr);
        pressed->getComponent<engine::ui::Button>()->onClick.invoke();
        Frames(2);
    }
    InAppShop& shop;
};

TEST_F(GemShopTest, AGemPriceIsTakenOnlyOnConfirmation) {
    Record().SetGems(50);
    const auto mask = Priced(EquipmentType::Mask4, 100000, 30);
    // Both answers start from 50 gems. Cancelling leaves 50, which the check in the second pass
    // confirms, and confirming leaves 50 - 30 = 20.
    for (const int button : {0, 1}) { // cancel, then confirm
        // True here means that the purchase has been taken up and awaits an answer, not that
        // anything was paid.
        EXPECT_TRUE(shop.BuyItem(mask));
        Frames(2);
        ASSERT_NE(Current(), nullptr);
        EXPECT_EQ(Current()->ButtonsActions.at(1).Name(), "30");
        EXPECT_EQ(Record().Gems(), 50) << "nothing before the answer";
        Press(button);
    }
    EXPECT_EQ(Record().Gems(), 20);
    EXPECT_TRUE(Holds(EquipmentType::Mask4));
}

TEST_F(GemShopTest, AConfirmationAnsweredAfterTheGemsHaveGoneGrantsNothing) {
    Record().SetGems(50);
    const auto mask = Priced(EquipmentType::Mask4, 100000, 30);
    shop.BuyItem(mask);
    Frames(2);
    // The popup was opened with 50 gems in hand, enough for the price of 30. Dropping to 10 before
    // the answer shows that the balance is checked again on confirmation, without which it would
    // fall to -20.
    Record().SetGems(10);
    Press(1);
    EXPECT_EQ(Record().Gems(), 10);
    EXPECT_FALSE(Holds(EquipmentType::Mask4));
}

TEST_F(GemShopTest, WithoutRoomAnItemIsRefusedBeforeAnyPrice) {
    // Both balances lie far above the price of 500 gold, so only the lack of room can cause the
    // refusal.
    Record().SetGold(100000);
    Record().SetGems(500);
    FillPockets();
    const std::size_t inScene = SceneItems();
    EXPECT_FALSE(shop.BuyItem(Priced(EquipmentType::Mask4, 500, 0)));
    EXPECT_EQ(tip, "7");
    EXPECT_EQ(Record().Gold(), 100000);
    EXPECT_EQ(SceneItems(), inScene);
    // A pack needs no room.
    EXPECT_TRUE(shop.BuyItem(Inventory().GetEquipmentByType(EquipmentType::Gold1)));
}

TEST_F(GemShopTest, TooLittleOfBothQueuesTheGoldRefusalThenTheGemOneWhoseAdvertisementPays) {
    AnsweredAdvertisement ads;
    IAdsManager::instance = &ads;
    // With both balances at 0 neither price can be met, so one call to BuyItem leaves two popups
    // to be answered in turn.
    Record().SetGold(0);
    Record().SetGems(0);
    EXPECT_FALSE(shop.BuyItem(Inventory().GetEquipmentByType(EquipmentType::Speargun2)));
    Frames(2);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->CurrencyType, CurrencyType::Rewarded);
    Press(0); // coins for an advertisement
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->CurrencyType, CurrencyType::Gems);
    // The gem refusal is already on show when the stored callback runs. The gems started at 0, so
    // the balance afterwards is exactly the rewarded amount.
    ASSERT_TRUE(ads.reward);
    ads.reward();
    EXPECT_EQ(Record().Gems(), InAppShop::kRewardedGems);
}

TEST_F(GemShopTest, CardsShowThePackSizeItsMarkThePriceAndTheBadges) {
    Views().ShowView(EquipViewTypes::InAppShop);
    shop.ShowPage(1);
    const InAppItemUI* gold = shop.CardOf(EquipmentType::Gold1);
    ASSERT_NE(gold, nullptr);
    // A pack's card carries two separate marks: one beside its size, telling what it contains, and
    // one beside its price, telling what it costs. Gold1 holds 500 gold and costs 10 gems, so the
    // first is gold and the second a gem.
    EXPECT_TRUE(gold->countGO->activeSelf() && gold->imgGoldCnt->activeSelf());
    EXPECT_FALSE(gold->imgGemsCnt->activeSelf());
    EXPECT_EQ(gold->count->text, "500");
    EXPECT_TRUE(gold->gemPriceIcon->activeSelf());
    EXPECT_FALSE(gold->goldIcon->activeSelf());
    EXPECT_EQ(gold->price->text, "10");
    // A kind without a card on the page comes back as null.
    EXPECT_EQ(shop.CardOf(EquipmentType::Silver1), nullptr) << "hidden in the shop";
    EXPECT_TRUE(shop.CardOf(EquipmentType::Gold3)->popular->activeSelf());
    EXPECT_FALSE(shop.CardOf(EquipmentType::Gold3)->bestValue->activeSelf());
    EXPECT_TRUE(shop.CardOf(EquipmentType::Gold6)->crown->activeSelf());
    Views().HideView(EquipViewTypes::InAppShop);
    Frames(2);
    Views().ShowView(EquipViewTypes::InAppShop);
    // The page index survives hiding, and the cards are there again without another call to
    // ShowPage.
    EXPECT_EQ(shop.currentPage, 1);
    EXPECT_NE(shop.CardOf(EquipmentType::Gold1), nullptr) << "reopened on the page last shown";
}

} // namespace
} // namespace game
