/*
 * Checks the arithmetic and selection rules behind the gold reward, the prize wheel and the gem
 * shop by calling static functions directly, with no world or screen built. The wheel tests share
 * a fixture with a ten-kind catalog and a seeded random source; DrawPrizes turns both into eight
 * prizes, and Kinds reduces those to their types for comparison. Prices and categories in the
 * catalog decide which kinds may fill which segment, so changing one entry shifts the expected
 * lists and the number of free places. The shop test keeps its own map of kinds and hands
 * PageOffers a lookup into it.
 */
#include "unit/game/screens/FixtureKinds.h"

#include "engine/core/Random.h"
#include "game/equipment/EquipmentData.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/screens/InAppShop.h"
#include "game/screens/LuckySpinView.h"
#include "game/screens/VictoryView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace game {
namespace {

using Descriptor = LuckySpinView::Descriptor;

// Takes the type before the category, the other way round from testing::Kind. The result converts
// to a pointer to const, which is why the shop test has to cast before it can change a kind.
Descriptor FixtureKind(EquipmentType type, EquipmentCategory category, int gold, int gems) { return testing::Kind(category, type, gold, gems); }

TEST(VictoryReward, LevelTimesHalfTheDrawTruncatedInSinglePrecision) {
    // The reward is level * a / 2 with the fraction cut off: 3 * 25 / 2 = 37.5 gives 37, and 7 *
    // 33 / 2 = 115.5 gives 115.
    const struct {
        int level, a, reward;
    } cases[] = {{3, 25, 37}, {0, 39, 0}, {1, 21, 10}, {1, 20, 10}, {22, 39, 429}, {7, 33, 115}};
    for (const auto& c : cases) EXPECT_EQ(VictoryView::Reward(c.level, c.a), c.reward) << c.level << " × " << c.a;
}

TEST(LuckyWheel, TheSegmentUnderThePointerFollowsTheAngle) {
    // The eight segments are 45 degrees wide and centred on the multiples of 45, so their borders
    // lie at 22.5, 67.5 and so on. Segment 0 spans the wrap: 337.5 + 22.5 = 360 is a full turn and
    // must come back to 0, not to an index of 8.
    const struct {
        float angle;
        int segment;
    } cases[] = {{0.0f, 0}, {22.4f, 0}, {22.5f, 1}, {67.5f, 2}, {180.0f, 4}, {337.4f, 7}, {337.5f, 0}, {350.0f, 0}, {359.99f, 0}};
    for (const auto& c : cases) EXPECT_EQ(LuckySpinView::WinnerIndex(c.angle), c.segment) << c.angle;
}

TEST(LuckyWheel, ThePrizeLineQuotesTheTitleAndEndsInOneFullStop) {
    // A count of 0 drops both the number and the unit, so the stop cannot come from the unit and
    // is added after the quote.
    EXPECT_EQ(LuckySpinView::PrizeText("You won", "Mask III", 0, "pcs."), "You won<br><#5285B8><size=120%>\"Mask III\".");
    // A unit without a stop gets one, while the Russian unit below brings its own, which must not
    // be doubled.
    EXPECT_EQ(LuckySpinView::PrizeText("You won", "Gold pack I", 122, "pcs"), "You won<br><#5285B8><size=120%>\"Gold pack I\" 122 pcs.");
    EXPECT_EQ(LuckySpinView::PrizeText("Вы выиграли", "Пропуск рекламы", 2, "шт."), "Вы выиграли<br><#5285B8><size=120%>\"Пропуск рекламы\" 2 шт.");
}

// A small catalog: the three packs with fixed roles, one gem-priced item, a lake, a gem pack
// that is bought with gold, and five gold-priced items.
class DrawPrizesTest : public ::testing::Test {
protected:
    DrawPrizesTest() {
        // Seven of these rows have a gold price and are no lake, a figure the tests below count on
        // when they work out how many places are left.
        catalog = {FixtureKind(EquipmentType::SkipRewarded, EquipmentCategory::None, 0, 0),
                   FixtureKind(EquipmentType::Gold1, EquipmentCategory::Golds, 0, 10),
                   FixtureKind(EquipmentType::Gems1, EquipmentCategory::Gems, 120, 1),
                   FixtureKind(EquipmentType::Mask3, EquipmentCategory::Masks, 1800, 21),
                   FixtureKind(EquipmentType::Location2, EquipmentCategory::Locations, 210, 0),
                   FixtureKind(EquipmentType::Speargun2, EquipmentCategory::Spearguns, 410, 0),
                   FixtureKind(EquipmentType::Fins1, EquipmentCategory::Fins, 140, 0),
                   FixtureKind(EquipmentType::Arrow1, EquipmentCategory::Arrows, 70, 0),
                   FixtureKind(EquipmentType::WetSuit1, EquipmentCategory::WetSuits, 140, 0),
                   FixtureKind(EquipmentType::Carp, EquipmentCategory::Fishes, 8, 0)};
    }
    static std::vector<EquipmentType> Kinds(const std::vector<LuckySpinView::Prize>& prizes) {
        std::vector<EquipmentType> kinds;
        for (const auto& prize : prizes) kinds.push_back(prize.passport->equipmentType);
        return kinds;
    }
    // Passes an empty list of held kinds, so no entry of the catalog is ruled out for being held.
    std::vector<LuckySpinView::Prize> DrawPrizes(int r) { return LuckySpinView::DrawPrizes(catalog, {}, r, random); }
    static bool OneOf(EquipmentType kind, const std::vector<EquipmentType>& kinds) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }

    std::vector<Descriptor> catalog;
    // A new fixture is built for each test, so the sequence starts again from this seed and a
    // test's draws do not depend on which tests ran before.
    engine::Random random{7};
};

TEST_F(DrawPrizesTest, SegmentTwoHoldsTheGemPackAGemItemOrAGoldItem) {
    // Gem items: gem-priced and no gem pack (the gold pack is one); gold items: gold-priced, no lake.
    const std::vector<EquipmentType> gemItems{EquipmentType::Gold1, EquipmentType::Mask3};
    const std::vector<EquipmentType> goldItems{EquipmentType::Gems1,  EquipmentType::Mask3,    EquipmentType::Speargun2, EquipmentType::Fins1,
                                               EquipmentType::Arrow1, EquipmentType::WetSuit1, EquipmentType::Carp};
    // These values walk through the choices for segment 2: 0 and 2 give the gem pack, 3 a gem
    // item, 4 and 9 a gold item.
    for (int r : {0, 2, 3, 4, 9}) {
        SCOPED_TRACE(r);
        const auto kinds = Kinds(DrawPrizes(r));
        ASSERT_EQ(kinds.size(), 8u);
        EXPECT_EQ(kinds[0], EquipmentType::SkipRewarded);
        EXPECT_EQ(kinds[1], EquipmentType::Gold1);
        if (r <= 2) EXPECT_EQ(kinds[2], EquipmentType::Gems1);
        else if (r == 3) EXPECT_TRUE(OneOf(kinds[2], gemItems)) << EquipmentTypeName(kinds[2]);
        else EXPECT_TRUE(OneOf(kinds[2], goldItems)) << EquipmentTypeName(kinds[2]);
        for (std::size_t i = 3; i < kinds.size(); ++i) EXPECT_TRUE(OneOf(kinds[i], goldItems)) << i << " " << EquipmentTypeName(kinds[i]);
        EXPECT_FALSE(OneOf(EquipmentType::Location2, kinds)) << "a lake is no prize";
    }
}

TEST_F(DrawPrizesTest, PackQuantitiesStayInTheirRangesAndItemsHaveNone) {
    // 200 passes with i % 10 run each r from 0 to 9 twenty times. The draws are random, so ranges
    // are checked instead of fixed values.
    for (int i = 0; i < 200; ++i) {
        for (const auto& prize : DrawPrizes(i % 10)) {
            switch (prize.passport->equipmentType) {
            case EquipmentType::Gold1: EXPECT_TRUE(prize.count >= 50 && prize.count <= 200) << prize.count; break;
            case EquipmentType::Gems1:
            case EquipmentType::SkipRewarded: EXPECT_TRUE(prize.count == 1 || prize.count == 2) << prize.count; break;
            // A count of 0 is what makes PrizeText leave out number and unit.
            default: EXPECT_EQ(prize.count, 0);
            }
        }
    }
}

TEST_F(DrawPrizesTest, HeldKindsStayOffAndAShortWheelIsFilledWithTheGoldPack) {
    const std::vector<EquipmentType> held{EquipmentType::Mask3, EquipmentType::Speargun2, EquipmentType::Fins1, EquipmentType::Carp};
    // Left: the gem pack, Arrow1 and WetSuit1 as gold items for six places (r = 9).
    const auto kinds = Kinds(LuckySpinView::DrawPrizes(catalog, held, 9, random));
    ASSERT_EQ(kinds.size(), 8u) << "every segment holds a prize";
    for (EquipmentType kind : held) EXPECT_FALSE(OneOf(kind, kinds)) << EquipmentTypeName(kind);
    EXPECT_EQ(kinds[0], EquipmentType::SkipRewarded);
    for (EquipmentType kind : {EquipmentType::Gems1, EquipmentType::Arrow1, EquipmentType::WetSuit1}) {
        // Only places 2 to 4 are searched. If the kind is not among them, find returns begin() +
        // 5, the difference is 5 and the check fails. The order of the three kinds is left open.
        EXPECT_EQ(std::find(kinds.begin() + 2, kinds.begin() + 5, kind) - kinds.begin() < 5, true) << EquipmentTypeName(kind);
    }
    for (std::size_t i = 5; i < kinds.size(); ++i) EXPECT_EQ(kinds[i], EquipmentType::Gold1) << i;
}

TEST_F(DrawPrizesTest, AMissingPackMakesRoomForAnotherItem) {
    std::erase_if(catalog, [](const Descriptor& d) { return d->equipmentType == EquipmentType::SkipRewarded; });
    const auto kinds = Kinds(LuckySpinView::DrawPrizes(catalog, {}, 9, random));
    ASSERT_EQ(kinds.size(), 8u);
    // Without the skip pack the gold pack moves up to place 0, leaving places 1 to 7. At r = 9
    // place 2 takes a gold item too, so the seven gold items fit exactly and no second gold pack
    // is needed to fill up.
    EXPECT_EQ(kinds[0], EquipmentType::Gold1);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), EquipmentType::Gold1), 1) << "seven gold items are there for the seven places";
}

// The gem shop's pages: each kind once at its first place, only gem-priced and shown ones,
// cheapest first with ties in page order.
TEST(GemShopPage, ListsEachGemPricedShownKindOnceCheapestFirst) {
    std::map<EquipmentType, Descriptor> kinds;
    const auto add = [&kinds](EquipmentType type, EquipmentCategory category, int gems, bool hidden = false) {
        // Kind creates a non-const object, so casting const away to set the flag is well defined.
        // Each kind costs 100 gold, so the gold price cannot be what keeps one off the page.
        auto kind = std::const_pointer_cast<EquipmentPassport1>(FixtureKind(type, category, 100, gems));
        kind->hideInShop = hidden;
        kinds[type] = kind;
    };
    add(EquipmentType::Speargun2, EquipmentCategory::Spearguns, 4);
    add(EquipmentType::Speargun3, EquipmentCategory::Spearguns, 0);
    add(EquipmentType::Fins1, EquipmentCategory::Fins, 4);
    add(EquipmentType::Mask2, EquipmentCategory::Masks, 8);
    add(EquipmentType::Mask3, EquipmentCategory::Masks, 21, true);
    add(EquipmentType::WetSuit1, EquipmentCategory::WetSuits, 3);
    add(EquipmentType::Aqualung3, EquipmentCategory::Aqualungs, 211);
    const std::vector<EquipmentCategory> equipment{EquipmentCategory::Spearguns, EquipmentCategory::Fins, EquipmentCategory::Masks,
                                                   EquipmentCategory::WetSuits, EquipmentCategory::Equipment};
    // A type the map lacks is answered with null. Such a kind must be left out of the offers, as
    // the loop below dereferences each one.
    const auto offers = InAppShop::PageOffers(equipment, [&kinds](EquipmentType type) {
        const auto it = kinds.find(type);
        return it != kinds.end() ? it->second : nullptr;
    });
    // Speargun3 costs 0 gems and Mask3 is hidden, so both stay off. Speargun2 and Fins1 tie at 4
    // gems and keep the order of their categories. Aqualung3 gets in only through the Equipment
    // category and comes last at 211.
    std::vector<EquipmentType> listed;
    for (const auto& offer : offers) listed.push_back(offer->equipmentType);
    // The equipment category repeats WetSuit1, Mask2, Speargun2 and Fins1 of the categories before.
    EXPECT_EQ(listed, (std::vector<EquipmentType>{EquipmentType::WetSuit1, EquipmentType::Speargun2, EquipmentType::Fins1, EquipmentType::Mask2,
                                                  EquipmentType::Aqualung3}));
}

} // namespace
} // namespace game
