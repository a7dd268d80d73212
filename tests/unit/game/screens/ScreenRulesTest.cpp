/*
 * Checks the rules of the fish pocket, the fish guide, the shop and the lakes list. Most of them
 * are static functions fed with made-up kinds or plain numbers, so a table of cases is enough. The
 * guide and the row order need real components, for which those two tests build a bare engine and
 * create just the objects involved. Lists of kinds are compared by pointer, which lets a test
 * follow the order of entries that are otherwise equal.
 */
#include "unit/game/screens/FixtureKinds.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/screens/FishInfo.h"
#include "game/screens/FishPocketUI.h"
#include "game/screens/LakesItemUI.h"
#include "game/screens/LakesUI.h"
#include "game/screens/ShopUI.h"
#include "game/screens/ShopsItemUI.h"
#include "game/views/UIView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using testing::Kind;

TEST(FishPocketRules, TheListHoldsPricedFishCheapestFirstInCollectionOrderOnTies) {
    const auto expensive = Kind(EquipmentCategory::Fishes, EquipmentType::Pike, 30);
    // The two carp are equal in kind and price but are separate objects, so a sort that swapped
    // them on the tie would be noticed.
    const auto first = Kind(EquipmentCategory::Fishes, EquipmentType::Carp, 10);
    const auto second = Kind(EquipmentCategory::Fishes, EquipmentType::Carp, 10);
    const auto unpriced = Kind(EquipmentCategory::Fishes, EquipmentType::Cobia, 0);
    const auto speargun = Kind(EquipmentCategory::Spearguns, EquipmentType::Speargun1, 60);
    // The pike comes first in the input but costs 30, so it ends last. The unpriced cobia is
    // dropped, and so is the speargun, although it has a price.
    const FishPocketUI::Items list = FishPocketUI::SaleList({expensive, speargun, first, unpriced, second});
    EXPECT_EQ(list, (FishPocketUI::Items{first, second, expensive}));
    EXPECT_TRUE(FishPocketUI::SaleList({speargun, unpriced}).empty());
}

TEST(FishPocketRules, TheDoubleSaleNeedsTheSecondCycleAndAReadyAdvertisement) {
    struct Case {
        int cycle;
        bool ready;
        bool shown;
    };
    // Cycle 1 fails even with an advertisement ready, and cycle 2 fails without one, so neither
    // condition is enough alone.
    for (const Case c : {Case{0, true, false}, Case{1, true, false}, Case{2, false, false}, Case{2, true, true}, Case{5, true, true}}) {
        EXPECT_EQ(FishPocketUI::ShowsDoubleSale(c.cycle, c.ready), c.shown) << c.cycle << " " << c.ready;
    }
}

TEST(FishGuideRules, EachShowingStepsLeftAndTheStepsWrapAround) {
    engine::Engine engine;
    auto* guide = engine.world().create("Guide")->addComponent<FishInfo>();
    // The numbers 0 to 15 merely give sixteen distinct kinds. The last index, 15, is what the wrap
    // is checked against.
    for (int i = 0; i < 16; ++i) guide->fishesRange.push_back(Kind(EquipmentCategory::Fishes, static_cast<EquipmentType>(i), i));
    // The index starts at 0 and a showing steps left before anything else, so the first page is
    // 15.
    guide->Show();
    EXPECT_EQ(guide->currentFish, 15);
    guide->btnRight();
    EXPECT_EQ(guide->currentFish, 0);
    guide->Show();
    EXPECT_EQ(guide->currentFish, 15) << "left of the first is the last";
    guide->Show();
    EXPECT_EQ(guide->currentFish, 14);

    auto* title = engine.world().create("Title", &guide->object())->addComponent<engine::ui::Text>();
    // The steps above ran before any title was assigned. From here on the text can be checked as
    // well as the index.
    guide->ttl = title;
    guide->ShowFishInfo();
    EXPECT_FALSE(title->text.empty());
    // The index is still 14 when the list becomes empty. The steps must neither read that entry
    // nor wrap by a size of 0.
    guide->fishesRange.clear();
    for (void (FishInfo::*step)() : {&FishInfo::Show, &FishInfo::btnRight, &FishInfo::btnLeft}) {
        (guide->*step)();
        EXPECT_EQ(title->text, "") << "an empty catalog shows an empty page";
    }
}

TEST(ShopRules, GoldIsTriedFirstThenGemsAndOnlyAKindWithoutPricesIsFree) {
    struct Case {
        int gold, gems, goldPrice, gemsPrice;
        ShopsItemUI::Payment payment;
    };
    using P = ShopsItemUI::Payment;
    // Having exactly the price is enough, as 500 gold for 500 shows. A price of 0 means not sold
    // in that currency: 1000 gold does not buy a kind priced at 5 gems only, and 999 gems do not
    // help with one priced in gold only.
    const Case cases[] = {
        {600, 100, 500, 20, P::Gold},   {400, 100, 500, 20, P::Gems},  {400, 10, 500, 20, P::Refused},
        {500, 0, 500, 0, P::Gold},      {100, 999, 500, 0, P::Refused}, {0, 10, 0, 5, P::Gems},
        {1000, 2, 0, 5, P::Refused},    {0, 0, 0, 0, P::Free},
    };
    for (const Case& c : cases) {
        const auto kind = Kind(EquipmentCategory::Spearguns, EquipmentType::Speargun2, c.goldPrice, c.gemsPrice);
        EXPECT_EQ(ShopsItemUI::ChoosePayment(c.gold, c.gems, *kind), c.payment)
            << c.gold << "/" << c.gems << " for " << c.goldPrice << "/" << c.gemsPrice;
    }
}

TEST(ShopRules, GoldOnlyCardsKeepTheirOrderAndGemPricedOnesFollowByGemPrice) {
    const auto a = Kind(EquipmentCategory::Fins, EquipmentType::Fins1, 140, 30);
    const auto b = Kind(EquipmentCategory::Fins, EquipmentType::Fins2, 580);
    const auto c = Kind(EquipmentCategory::Fins, EquipmentType::Fins3, 1550, 10);
    const auto d = Kind(EquipmentCategory::Fins, EquipmentType::Fins4, 4150);
    // A gem price of -1 keeps the kind out of the list altogether, unlike 0, which makes it a
    // gold-only card.
    const auto hidden = Kind(EquipmentCategory::Fins, EquipmentType::Fins5, 9200, -1);
    const auto e = Kind(EquipmentCategory::Fins, EquipmentType::Fins6, 24500, 10);
    // The gold-only b and d come first in their given order. Then c and e, tied at 10 gems, keep
    // theirs, and a follows at 30 although it was given first.
    EXPECT_EQ(ShopUI::CardOrder({a, b, c, hidden, d, e}), (std::vector<ShopUI::Descriptor>{b, d, c, e, a}));
}

TEST(ShopRules, TheLevelShowsAtLeastTwoDigits) {
    for (const auto& [level, text] : std::vector<std::pair<int, std::string>>{{0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {22, "22"}}) {
        EXPECT_EQ(ShopUI::LevelText(level), text);
    }
}

TEST(LakesRules, RowsAreLockedBelowTheirLevelAndDoneWhenHeldOrTheFirstLake) {
    struct Case {
        int level;
        bool held, first;
        bool locked, done, available;
    };
    // The required level is 5, passed to MarksFor below. Locked and done are independent, so a
    // held lake at level 2 is both, and a row is available only when it is neither.
    const Case cases[] = {
        {2, false, false, true, false, false}, {5, false, false, false, false, true}, {2, true, false, true, true, false},
        {5, true, false, false, true, false},  {2, false, true, true, true, false},   {5, false, true, false, true, false},
    };
    for (const Case& c : cases) {
        const LakesItemUI::Marks marks = LakesItemUI::MarksFor(c.level, 5, c.held, c.first);
        EXPECT_EQ(marks.locked, c.locked) << c.level << c.held << c.first;
        EXPECT_EQ(marks.done, c.done) << c.level << c.held << c.first;
        EXPECT_EQ(marks.available(), c.available) << c.level << c.held << c.first;
    }
}

TEST(LakesRules, RowsAreTakenInTextOrderOfTheirNames) {
    engine::Engine engine;
    engine::World& world = engine.world();
    auto* registry = world.create("Views")->addComponent<UIView>();
    auto* lakes = world.create("Lakes", &registry->object())->addComponent<LakesUI>();
    engine::Object* rows = world.create("Rows", &lakes->object());
    for (const char* name : {"Lake10", "Lake02", "Note", "Lake1", "Lake01"}) {
        engine::Object* row = world.create(name, rows);
        // The row named Note gets no lake component and must therefore be missing from the
        // collected items.
        if (std::string(name) != "Note") row->addComponent<LakesItemUI>();
    }
    // Init collects the rows from the container, so it has to be set first.
    lakes->container = rows;
    lakes->Init(*registry);
    std::vector<std::string> order;
    for (const auto& item : lakes->lakeItems) order.push_back(item->object().name());
    // Names are compared as text, not by number: Lake02 comes before Lake1 because 0 sorts before
    // 1, and Lake1 before Lake10 because it is the shorter prefix.
    EXPECT_EQ(order, (std::vector<std::string>{"Lake01", "Lake02", "Lake1", "Lake10"}));
}

TEST(LakesRules, QuickTravelNeedsMoreGoldThanThePriceAndFallsBackToTheFirstRow) {
    using C = LakesUI::Choice;
    EXPECT_EQ(LakesUI::QuickTravelIndex({{false, 0}, {true, 210}, {true, 100}}, 210), 2) << "a price equal to the gold is not chosen";
    // One more gold than the price of 210 is enough to choose row 1, ahead of the cheaper row 2.
    EXPECT_EQ(LakesUI::QuickTravelIndex({{false, 0}, {true, 210}, {true, 100}}, 211), 1);
    // With nothing affordable the answer is row 0. An empty list has no such row, hence the -1
    // below.
    EXPECT_EQ(LakesUI::QuickTravelIndex({{false, 0}, {true, 500}}, 100), 0);
    EXPECT_EQ(LakesUI::QuickTravelIndex(std::vector<C>{}, 100), -1);
}

} // namespace
} // namespace game
