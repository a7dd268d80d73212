/*
 * Holds the fixed table from category to item kinds and answers lookups on it. The table is built
 * on the first call and never changes afterwards. KindsOf and IsIn both go through it, so a change
 * to a list reaches every lookup at once.
 */
#include "game/equipment/EquipmentData.h"

#include <algorithm>

namespace game {

using enum EquipmentType;
using Cat = EquipmentCategory;

const std::map<EquipmentCategory, std::vector<EquipmentType>>& EquipmentData::Categories() {
    // A function-local static, so callers may keep the returned reference for the rest of the run.
    static const std::map<EquipmentCategory, std::vector<EquipmentType>> table{
        {Cat::None, {None}},
        {Cat::WetSuits, {WetSuit1, WetSuit2, WetSuit3, Wetsuit4, Wetsuit5, Wetsuit6}},
        {Cat::Fins, {Fins1, Fins2, Fins3, Fins4, Fins5, Fins6}},
        {Cat::Masks, {Mask1, Mask2, Mask3, Mask4, Mask5, Mask6}},
        {Cat::Aqualungs, {Aqualung1, Aqualung2, Aqualung3}},
        {Cat::Spearguns, {Speargun1, Speargun2, Speargun3, Speargun4, Speargun5, Speargun6, Speargun7, Speargun8}},
        {Cat::Arrows, {Arrow1, Arrow2, Arrow3, Arrow4, Arrow5, Arrow6, Arrow7, Arrow8}},
        {Cat::Person, {Person, Pocket, BackPack, Hand}},
        {Cat::Containers, {Scene, Box, FishStore, EquipStore, Location}},
        {Cat::Fishes, {Amur, Arapaima, AtlanticCod, Barracuda, Carp, Cobia, Coralgrouper, Fangtooth, GoldRedeye,
                       Lionfish, Pike, RedRockfish, Shark, Stingray, Tuna, Whitegrunt}},
        {Cat::Loot, {Energy}},
        {Cat::InApps, {gas500, gas2000, Mask2, WetSuit1, Aqualung1, Fins1, Speargun2, Mask3, WetSuit3, Aqualung2,
                       Aqualung3}},
        {Cat::NPC, {NPCdiver, NPCdiver2, NPCdiver3, NPCdiver4, NPCdiver5, NPCdiver6, NPCdiver7, NPCdiver8, NPCdiver9}},
        {Cat::Locations, {Location1, Location2, Location3, Location4, Location5, Location6, Location7, Location8,
                          Location9, Location10, Location11, Location12}},
        {Cat::Equipment, {WetSuit1, Mask2, Aqualung3, Speargun1, Speargun2, Fins1}},
        {Cat::Gems, {Gems1, Gems2, Gems3, Gems4, Gems5, Gems6}},
        {Cat::Golds, {Gold1, Gold2, Gold3, Gold4, Gold5, Gold6}},
        {Cat::Offers, {OfferDiamond1k, OfferGold120k, OfferGold20k}},
    };
    return table;
}

const std::vector<EquipmentType>& EquipmentData::KindsOf(EquipmentCategory category) {
    // Stands in for a category without an entry; being static, it lets the miss path return a
    // reference too.
    static const std::vector<EquipmentType> kNone;
    const auto found = Categories().find(category);
    return found == Categories().end() ? kNone : found->second;
}

bool EquipmentData::IsIn(EquipmentCategory category, EquipmentType type) {
    // Both calls return the same vector, so the iterators are comparable. Since lists overlap,
    // this tests membership and doesn't name a kind's single category: Mask2 is in Masks, InApps
    // and Equipment, and Person in Cat::Person only.
    return std::ranges::find(KindsOf(category), type) != KindsOf(category).end();
}

} // namespace game
