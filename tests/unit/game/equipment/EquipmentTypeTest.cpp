/*
 * Pins the numbers and names of the equipment kinds, the numbers being what a saved entry stores,
 * and how the kinds are spread over the categories. The first test goes both ways between enum
 * value, number and name, so a renumbering or a respelling fails here. The second joins the
 * category lists and compares the result with the full list of kinds. Neither needs an engine or a
 * fixture.
 */
#include "game/equipment/EquipmentData.h"
#include "game/equipment/EquipmentType.h"

#include <gtest/gtest.h>

#include <set>

namespace game {
namespace {

TEST(EquipmentTypeTest, SavedNumbersAndNamesNeverMove) {
    struct Case {
        EquipmentType type;
        int number;
        const char* name;
    };
    // A sample, not the full list; the rows on both sides of the gap at 41 (40 and 42) catch a
    // shift caused by closing it.
    for (const Case c : {Case{EquipmentType::None, 0, "None"}, Case{EquipmentType::Mask3, 3, "Mask3"},
                         Case{EquipmentType::Hand, 10, "Hand"}, Case{EquipmentType::Whitegrunt, 26, "Whitegrunt"},
                         Case{EquipmentType::Location, 40, "Location"}, Case{EquipmentType::gas500, 42, "gas500"},
                         Case{EquipmentType::ThingsContainer, 58, "ThingsContainer"},
                         Case{EquipmentType::Location12, 70, "Location12"},
                         Case{EquipmentType::NPCdiver2, 71, "NPCdiver2"}, Case{EquipmentType::Arrow8, 86, "Arrow8"},
                         Case{EquipmentType::Wetsuit4, 98, "Wetsuit4"}, Case{EquipmentType::Wetsuit6, 100, "Wetsuit6"},
                         Case{EquipmentType::Speargun8, 105, "Speargun8"},
                         Case{EquipmentType::OfferGold20k, 109, "OfferGold20k"}}) {
        EXPECT_EQ(static_cast<int>(c.type), c.number) << c.name;
        EXPECT_EQ(EquipmentTypeName(c.type), c.name);
        EXPECT_EQ(EquipmentTypeFromName(c.name), c.type);
        EXPECT_EQ(EquipmentTypeFromNumber(c.number), c.type);
    }
    EXPECT_EQ(EquipmentTypeFromNumber(41), std::nullopt) << "41 was never given out";
    // Name lookup is case-sensitive: "Wetsuit4" is found as 98 above.
    EXPECT_EQ(EquipmentTypeFromName("WetSuit4"), std::nullopt) << "the later wetsuits have a lower-case s";
    EXPECT_EQ(AllEquipmentTypes().size(), 109u);
}

TEST(EquipmentDataTest, KindsMayBeListedUnderSeveralCategoriesOrNone) {
    EXPECT_TRUE(EquipmentData::IsIn(EquipmentCategory::InApps, EquipmentType::Speargun2));
    EXPECT_TRUE(EquipmentData::IsIn(EquipmentCategory::Equipment, EquipmentType::Speargun2));
    EXPECT_TRUE(EquipmentData::IsIn(EquipmentCategory::Spearguns, EquipmentType::Speargun2));
    std::set<EquipmentType> listed;
    for (const auto& [category, kinds] : EquipmentData::Categories()) listed.insert(kinds.begin(), kinds.end());
    // What remains once the listed kinds are taken away; a new kind without a category ends up
    // here and must be named below.
    std::set<EquipmentType> unlisted;
    for (const EquipmentType type : AllEquipmentTypes()) {
        if (!listed.contains(type)) unlisted.insert(type);
    }
    using enum EquipmentType;
    // The parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(unlisted, (std::set{NakedBody, ThingsContainer, Offer1, Silver1, Silver2, Silver3, SkipRewarded}));
    EXPECT_EQ(EquipmentData::KindsOf(EquipmentCategory::NPC).size(), 9u);
    EXPECT_EQ(EquipmentData::KindsOf(EquipmentCategory::WetSuits).back(), Wetsuit6);
}

} // namespace
} // namespace game
