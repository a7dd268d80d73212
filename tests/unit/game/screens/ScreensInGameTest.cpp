/*
 * Runs the fish pocket and the shop inside a whole game and checks the gold, fish and equipment
 * they leave behind. Each test prepares the player's inventory through the game's singletons,
 * shows a screen by its view type, calls the screen's own methods and compares the record before
 * and after. Expected amounts are summed from the items themselves, so they follow the catalog's
 * prices. The advertisement service is reached through a global pointer, which the fixture clears
 * after each test.
 */
#include "unit/game/InterfaceFixture.h"
#include "unit/game/ShippedCatalog.h"

#include "game/equipment/EquipmentSystem.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/LoaderEquipment.h"
#include "game/progress/PlayerInfo.h"
#include "game/screens/FishPocketUI.h"
#include "game/screens/InfoUI.h"
#include "game/screens/ShopUI.h"
#include "game/screens/ShopsItemUI.h"
#include "game/services/IAdsManager.h"
#include "game/services/PlatformSDKs.h"

#include <functional>
#include <memory>

namespace game {
namespace {

using testing::InterfaceFixture;

// An advertisement service that is ready and grants its reward when the test says so.
class HeldAdvertisement final : public IAdsManager {
public:
    bool isRewardedReady() const override { return true; }
    // Keeps the reward callback instead of running it, so a test can change the game between the
    // request and the payout and then call reward() itself. The second callback is dropped and
    // never runs.
    void ShowRewarded(std::function<void()> onRewarded, std::function<void()>) override { reward = std::move(onRewarded); }
    bool isInterstitialReady() const override { return false; }
    void ShowInterstitial(std::string_view, bool) override {}
    std::function<void()> reward;
};

// Bases are constructed in the order listed, so ShippedCatalog exists before InterfaceFixture is
// built and outlives it on the way down.
class ScreensInGameTest : private testing::ShippedCatalog, public InterfaceFixture {
protected:
    // The pointer outlives a test, while the service it names is a local of the test body.
    // Clearing it here also covers an ASSERT that leaves the body early.
    ~ScreensInGameTest() override { IAdsManager::instance = nullptr; }

    PlayerInfo& Record() { return *PlatformSDKs::Instance()->PlayerInfo; }
    EquipmentControllerExtensions& Inventory() { return *EquipmentSystem::Instance()->equipmentControllerExt; }
    // The template argument has to match the view type, because a failed cast gives null and the
    // result is dereferenced at once.
    template <class View>
    View& Screen(EquipViewTypes type) { return *dynamic_cast<View*>(Views().Find(type)); }
    // Adds a caught fish of the kind to the pocket.
    void Catch(EquipmentType kind) {
        auto descriptor = Inventory().GetEquipmentByType(kind);
        // An ASSERT returns only from this helper, so the calling test carries on after a failure
        // here.
        ASSERT_TRUE(descriptor);
        ASSERT_TRUE(Inventory().CraftOrCreateEquipment(*descriptor));
    }
    // An unpriced fish adds 0 here but still counts as one in FishHeld, which is how the tests
    // tell "sold for nothing" from "not sold".
    int FishWorth() {
        int worth = 0;
        for (const auto& item : Inventory().GetAllPlayerEquipments()) {
            if (item->equipmentCategory == EquipmentCategory::Fishes) worth += item->goldPrice;
        }
        return worth;
    }
    int FishHeld() {
        int count = 0;
        for (const auto& item : Inventory().GetAllPlayerEquipments()) count += item->equipmentCategory == EquipmentCategory::Fishes;
        return count;
    }
};

TEST_F(ScreensInGameTest, WithoutAnAdvertisementTheDoubleSalePaysDoubleAtOnceUnpricedFishIncluded) {
    Catch(EquipmentType::Carp);
    Catch(EquipmentType::Pike);
    // A fish without a price is not listed, but a sell-all takes it too.
    for (const auto& item : Inventory().GetAllPlayerEquipments()) {
        // Changes the held item itself, so the sum taken next leaves the carp out.
        if (item->equipmentType == EquipmentType::Carp) item->goldPrice = 0;
    }
    const int worth = FishWorth();
    const int gold = Record().Gold();
    Views().ShowView(EquipViewTypes::FishingPond);
    // No advertisement service is installed in this test, so the sale has nothing to wait for and
    // the gold is compared straight after the call.
    Screen<FishPocketUI>(EquipViewTypes::FishingPond).SellAllFishx2();
    EXPECT_EQ(Record().Gold(), gold + 2 * worth);
    EXPECT_EQ(FishHeld(), 0);
    Frames(2);
    EXPECT_FALSE(Views().IsActive(EquipViewTypes::FishingPond)) << "a sell-all closes the pocket";
}

TEST_F(ScreensInGameTest, TheDoubleSaleWaitsForTheRewardAndPaysOverTheFishHeldThen) {
    HeldAdvertisement ads;
    IAdsManager::instance = &ads;
    // Has to come before the view is shown: the button is checked with no frame in between.
    Record().SetCurrentLevelCycle(2);
    Catch(EquipmentType::Carp);
    auto& pocket = Screen<FishPocketUI>(EquipViewTypes::FishingPond);
    Views().ShowView(EquipViewTypes::FishingPond);
    ASSERT_TRUE(pocket.btnSellAllx2->activeSelf()) << "offered from the second cycle with an advertisement ready";
    const int gold = Record().Gold();
    pocket.SellAllFishx2();
    EXPECT_EQ(Record().Gold(), gold) << "nothing is sold before the reward";
    ASSERT_TRUE(ads.reward);
    // The reward is still outstanding while the pocket closes and a second fish is caught.
    pocket.Close();
    Frames(2);
    Catch(EquipmentType::Pike);
    // Summed after the pike is added. With prices C and P the gain must be 2 * (C + P); a sum
    // fixed when the sale was requested would give 2 * C.
    const int worth = FishWorth();
    ads.reward();
    EXPECT_EQ(Record().Gold(), gold + 2 * worth);
    EXPECT_EQ(FishHeld(), 0);
    Frames(2);
    // Paying out to a closed pocket must not bring any view back.
    EXPECT_TRUE(Views().activeView.empty());
}

TEST_F(ScreensInGameTest, TheDetailPanelBuysThroughTheCardOfTheCurrentRebuild) {
    Record().AddGold(5000);
    auto& shop = Screen<ShopUI>(EquipViewTypes::Shop);
    Views().ShowView(EquipViewTypes::Shop);
    ShopsItemUI* card = shop.CardOf(EquipmentType::Speargun3);
    ASSERT_NE(card, nullptr);
    shop.infoUi->Show(card->goodPassport1);
    EXPECT_TRUE(shop.infoUi->buyItem->object().activeSelf());
    // Read now, because the card must not be touched after the rebuild.
    const int price = card->goodPassport1->goldPrice;
    // The cards the panel was opened from are destroyed by this rebuild.
    shop.Show();
    Frames(1);
    const int gold = Record().Gold();
    shop.infoUi->BuyBoundItem();
    EXPECT_EQ(Record().Gold(), gold - price);
    // Looked up again, since the earlier pointer refers to a destroyed card.
    ShopsItemUI* owned = shop.CardOf(EquipmentType::Speargun3);
    ASSERT_NE(owned, nullptr);
    ASSERT_TRUE(owned->playerPass);
    // Buying also equips: the new speargun is worn without a separate step.
    EXPECT_EQ(owned->playerPass->eqSer.state, EquipmentState::PutOn);
    shop.infoUi->Show(owned->goodPassport1);
    EXPECT_FALSE(shop.infoUi->buyItem->object().activeSelf()) << "an owned kind has nothing to buy";
}

TEST_F(ScreensInGameTest, AWornSpeargunWithoutFullDurabilityShowsAnEmptyBar) {
    auto& shop = Screen<ShopUI>(EquipViewTypes::Shop);
    for (const auto& item : Inventory().GetAllPlayerEquipments()) {
        // A bar filled by health over maximum would divide by zero here. The exact comparison with
        // 0 below fails for NaN and for infinity alike.
        if (item->equipmentCategory == EquipmentCategory::Spearguns) item->eqSer.maxHealth = 0;
    }
    Views().ShowView(EquipViewTypes::Shop);
    ShopsItemUI* worn = shop.CardOf(EquipmentType::Speargun1);
    ASSERT_NE(worn, nullptr);
    ASSERT_TRUE(worn->slider->object().activeSelf());
    EXPECT_EQ(worn->slider->value(), 0.0f);
}

} // namespace
} // namespace game
