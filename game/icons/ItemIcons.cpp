/*
 * Draws the catalog's item pictures and registers them with the sprite atlas. AddItemIcons leaves
 * a callback for each named kind, and the callback has DrawItemIcon paint a fresh canvas. Fish are
 * painted from their look; other kinds find a painter through two tables, first by type, then by
 * category, with the empty slot as the last resort.
 */
#include "game/icons/ItemIcons.h"

#include "engine/ui/SpriteAtlas.h"
#include "game/equipment/EquipmentCatalog.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/icons/FishIcon.h"
#include "game/icons/GearIcons.h"
#include "game/icons/GoodsIcons.h"
#include "game/world/FishModels.h"

#include <map>

namespace game {

namespace icons {

namespace {

using Painter = void (*)(IconCanvas&, int);

// A soft pale rim: the popups and panels are dark, and so are some fish and much of the kit.
const Colour kHalo{0.86f, 0.93f, 1.0f, 0.4f};

// A tier of zero or more is fixed by the recipe, so 0 is a real tier; a negative one hands the
// choice to the kind's num.
struct Recipe {
    Painter paint;
    int tier = -1; // -1: the kind's own number
};

// Most categories hold one kind of thing.
const std::map<EquipmentCategory, Painter>& CategoryPainters() {
    // Built on the first call and shared by later ones. A category without an entry here is drawn
    // as the empty slot unless its type has a recipe.
    static const std::map<EquipmentCategory, Painter> kPainters{
        {EquipmentCategory::None, PaintEmpty},        {EquipmentCategory::WetSuits, PaintWetsuit},
        {EquipmentCategory::Spearguns, PaintSpeargun}, {EquipmentCategory::NPC, PaintDiver},
        {EquipmentCategory::Person, PaintDiver},       {EquipmentCategory::Containers, PaintCrate},
        {EquipmentCategory::Fins, PaintFins},          {EquipmentCategory::Masks, PaintMask},
        {EquipmentCategory::Aqualungs, PaintTank},     {EquipmentCategory::Loot, PaintEnergy},
        {EquipmentCategory::InApps, PaintAirRefill},        {EquipmentCategory::Offers, PaintGift},
        {EquipmentCategory::Gems, PaintGems},          {EquipmentCategory::Locations, PaintLake},
        {EquipmentCategory::Equipment, PaintCrate},    {EquipmentCategory::Arrows, PaintArrow},
        {EquipmentCategory::Golds, PaintGoldCoins},
    };
    return kPainters;
}

// The kinds that share a category with other things, or carry no number of their own.
const std::map<EquipmentType, Recipe>& KindRecipes() {
    using T = EquipmentType;
    // These tiers replace the kind's num: a Location is painted as lake 13 whatever number it
    // carries.
    static const std::map<EquipmentType, Recipe> kRecipes{
        {T::Hand, {PaintGlove, 0}},          {T::Pocket, {PaintPouch, 0}},       {T::BackPack, {PaintBackpack, 0}},
        {T::ThingsContainer, {PaintCrate, 1}}, {T::FishStore, {PaintStore, 0}},  {T::EquipStore, {PaintStore, 1}},
        {T::Location, {PaintLake, 13}},      {T::Scene, {PaintLake, 14}},        {T::SkipRewarded, {PaintSkip, 0}},
        {T::Silver1, {PaintSilverCoins, 1}}, {T::Silver2, {PaintSilverCoins, 2}}, {T::Silver3, {PaintSilverCoins, 3}},
        {T::gas500, {PaintAirRefill, 2}},    {T::gas2000, {PaintAirRefill, 5}},       {T::Offer1, {PaintGift, 1}},
        {T::OfferGold20k, {PaintGift, 7}},   {T::OfferGold120k, {PaintGift, 5}}, {T::OfferDiamond1k, {PaintGift, 3}},
    };
    return kRecipes;
}

Recipe RecipeFor(const EquipmentPassport1& kind) {
    // The type must be looked up first, or a kind such as FishStore would get its category's
    // general picture.
    if (const auto it = KindRecipes().find(kind.equipmentType); it != KindRecipes().end()) return it->second;
    const auto it = CategoryPainters().find(kind.equipmentCategory);
    // The tier is left at -1, so the kind's num is used.
    return {it != CategoryPainters().end() ? it->second : PaintEmpty};
}

} // namespace

std::vector<std::uint8_t> DrawItemIcon(const EquipmentPassport1& kind) {
    IconCanvas canvas(kItemIconSide);
    // Fishes has no entry in the category table and must be caught before the lookup.
    if (kind.equipmentCategory == EquipmentCategory::Fishes) {
        PaintFish(canvas, LookOf(kind.equipmentType));
    } else {
        const Recipe recipe = RecipeFor(kind);
        recipe.paint(canvas, recipe.tier >= 0 ? recipe.tier : kind.num);
    }
    return canvas.rgba(kHalo);
}

} // namespace icons

void AddItemIcons(engine::ui::SpriteAtlas& atlas, const EquipmentCatalog& catalog) {
    for (const EquipmentCatalog::Descriptor& kind : catalog.eqRes) {
        // A name the atlas already holds is left as it is, so when kinds share an icon name the
        // earlier picture stays.
        if (!kind || kind->icon.empty() || atlas.contains(kind->icon)) continue;
        // The callback runs after this loop has moved on, so it holds its own copy of the
        // descriptor. The size given must match the canvas: 128 by 128 pixels, four bytes each.
        atlas.addDeferred(kind->icon, icons::kItemIconSide, icons::kItemIconSide, [kind] { return icons::DrawItemIcon(*kind); });
    }
}

} // namespace game
