/*
 * Translates equipment kinds to and from their text names, checks raw numbers, and lists the
 * kinds. It all rests on one constant table, kNames: the three lookups scan it from the top and
 * take the first match, and the list of kinds is built from it at compile time. Nothing here
 * changes at run time, so the functions need no set-up and no order of calls. A kind, name or
 * number that is not in the table gives an empty result, not an error.
 */
#include "game/equipment/EquipmentType.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace game {
namespace {

// One row of the table. The name views a string literal, so it stays valid for the whole run.
struct Named {
    EquipmentType type;
    std::string_view name;
};

// The single source for every function below: a kind without a row has no name, cannot be found by
// name or number, and is left out of the list. The spelling must be kept exactly, uneven capitals
// included: "WetSuit3" but "Wetsuit4", "gas500" in lower case. Row order matters too, since it is
// the order in which the kinds are listed.
constexpr Named kNames[] = {
    {EquipmentType::None, "None"},
    {EquipmentType::Aqualung1, "Aqualung1"},
    {EquipmentType::Fins1, "Fins1"},
    {EquipmentType::Mask3, "Mask3"},
    {EquipmentType::NakedBody, "NakedBody"},
    {EquipmentType::WetSuit1, "WetSuit1"},
    {EquipmentType::BackPack, "BackPack"},
    {EquipmentType::Person, "Person"},
    {EquipmentType::Pocket, "Pocket"},
    {EquipmentType::Scene, "Scene"},
    {EquipmentType::Hand, "Hand"},
    {EquipmentType::Amur, "Amur"},
    {EquipmentType::Arapaima, "Arapaima"},
    {EquipmentType::AtlanticCod, "AtlanticCod"},
    {EquipmentType::Barracuda, "Barracuda"},
    {EquipmentType::Carp, "Carp"},
    {EquipmentType::Cobia, "Cobia"},
    {EquipmentType::Coralgrouper, "Coralgrouper"},
    {EquipmentType::Fangtooth, "Fangtooth"},
    {EquipmentType::GoldRedeye, "GoldRedeye"},
    {EquipmentType::Lionfish, "Lionfish"},
    {EquipmentType::Pike, "Pike"},
    {EquipmentType::RedRockfish, "RedRockfish"},
    {EquipmentType::Shark, "Shark"},
    {EquipmentType::Stingray, "Stingray"},
    {EquipmentType::Tuna, "Tuna"},
    {EquipmentType::Whitegrunt, "Whitegrunt"},
    {EquipmentType::Box, "Box"},
    {EquipmentType::Speargun1, "Speargun1"},
    {EquipmentType::Speargun2, "Speargun2"},
    {EquipmentType::Aqualung2, "Aqualung2"},
    {EquipmentType::Aqualung3, "Aqualung3"},
    {EquipmentType::Fins2, "Fins2"},
    {EquipmentType::Mask1, "Mask1"},
    {EquipmentType::Mask2, "Mask2"},
    {EquipmentType::WetSuit2, "WetSuit2"},
    {EquipmentType::WetSuit3, "WetSuit3"},
    {EquipmentType::FishStore, "FishStore"},
    {EquipmentType::EquipStore, "EquipStore"},
    {EquipmentType::Energy, "Energy"},
    {EquipmentType::Location, "Location"},
    {EquipmentType::gas500, "gas500"},
    {EquipmentType::gas2000, "gas2000"},
    {EquipmentType::Offer1, "Offer1"},
    {EquipmentType::NPCdiver, "NPCdiver"},
    {EquipmentType::Gems1, "Gems1"},
    {EquipmentType::Gems2, "Gems2"},
    {EquipmentType::Gems3, "Gems3"},
    {EquipmentType::Gems4, "Gems4"},
    {EquipmentType::Gems5, "Gems5"},
    {EquipmentType::Gems6, "Gems6"},
    {EquipmentType::Gold1, "Gold1"},
    {EquipmentType::Gold2, "Gold2"},
    {EquipmentType::Gold3, "Gold3"},
    {EquipmentType::Gold4, "Gold4"},
    {EquipmentType::Gold5, "Gold5"},
    {EquipmentType::Gold6, "Gold6"},
    {EquipmentType::ThingsContainer, "ThingsContainer"},
    {EquipmentType::Location1, "Location1"},
    {EquipmentType::Location2, "Location2"},
    {EquipmentType::Location3, "Location3"},
    {EquipmentType::Location4, "Location4"},
    {EquipmentType::Location5, "Location5"},
    {EquipmentType::Location6, "Location6"},
    {EquipmentType::Location7, "Location7"},
    {EquipmentType::Location8, "Location8"},
    {EquipmentType::Location9, "Location9"},
    {EquipmentType::Location10, "Location10"},
    {EquipmentType::Location11, "Location11"},
    {EquipmentType::Location12, "Location12"},
    {EquipmentType::NPCdiver2, "NPCdiver2"},
    {EquipmentType::NPCdiver3, "NPCdiver3"},
    {EquipmentType::NPCdiver4, "NPCdiver4"},
    {EquipmentType::NPCdiver5, "NPCdiver5"},
    {EquipmentType::NPCdiver6, "NPCdiver6"},
    {EquipmentType::NPCdiver7, "NPCdiver7"},
    {EquipmentType::NPCdiver8, "NPCdiver8"},
    {EquipmentType::NPCdiver9, "NPCdiver9"},
    {EquipmentType::Arrow1, "Arrow1"},
    {EquipmentType::Arrow2, "Arrow2"},
    {EquipmentType::Arrow3, "Arrow3"},
    {EquipmentType::Arrow4, "Arrow4"},
    {EquipmentType::Arrow5, "Arrow5"},
    {EquipmentType::Arrow6, "Arrow6"},
    {EquipmentType::Arrow7, "Arrow7"},
    {EquipmentType::Arrow8, "Arrow8"},
    {EquipmentType::Fins3, "Fins3"},
    {EquipmentType::Fins4, "Fins4"},
    {EquipmentType::Fins5, "Fins5"},
    {EquipmentType::Fins6, "Fins6"},
    {EquipmentType::Mask4, "Mask4"},
    {EquipmentType::Mask5, "Mask5"},
    {EquipmentType::Mask6, "Mask6"},
    {EquipmentType::Speargun3, "Speargun3"},
    {EquipmentType::Speargun4, "Speargun4"},
    {EquipmentType::Speargun5, "Speargun5"},
    {EquipmentType::Speargun6, "Speargun6"},
    {EquipmentType::Wetsuit4, "Wetsuit4"},
    {EquipmentType::Wetsuit5, "Wetsuit5"},
    {EquipmentType::Wetsuit6, "Wetsuit6"},
    {EquipmentType::Silver1, "Silver1"},
    {EquipmentType::Silver2, "Silver2"},
    {EquipmentType::Silver3, "Silver3"},
    {EquipmentType::Speargun7, "Speargun7"},
    {EquipmentType::Speargun8, "Speargun8"},
    {EquipmentType::SkipRewarded, "SkipRewarded"},
    {EquipmentType::OfferDiamond1k, "OfferDiamond1k"},
    {EquipmentType::OfferGold120k, "OfferGold120k"},
    {EquipmentType::OfferGold20k, "OfferGold20k"},
};

// The type column of kNames, copied at compile time into an array of its own, because a span needs
// the types side by side without the names between them. Its size is taken from the table, so a
// new row shows up here by itself.
constexpr auto kAll = [] {
    std::array<EquipmentType, std::size(kNames)> all{};
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = kNames[i].type;
    return all;
}();

} // namespace

// A kind without a row gives an empty view, so a caller that builds text from the result gets a
// blank and no failure. The view points at a literal and may be kept.
std::string_view EquipmentTypeName(EquipmentType type) {
    const auto found = std::ranges::find(kNames, type, &Named::type);
    return found == std::end(kNames) ? std::string_view() : found->name;
}

// The match is exact and case-sensitive: "Fins1" is found, "fins1" gives nullopt. The name "None"
// is a row like the others, so it gives an optional that holds EquipmentType::None, which is not
// the same answer as nullopt.
std::optional<EquipmentType> EquipmentTypeFromName(std::string_view name) {
    const auto found = std::ranges::find(kNames, name, &Named::name);
    return found == std::end(kNames) ? std::nullopt : std::optional(found->type);
}

// The cast by itself accepts numbers that no kind has; the search through the table is what turns
// those into nullopt. Use this for numbers from outside in place of a bare cast.
std::optional<EquipmentType> EquipmentTypeFromNumber(int number) {
    const auto found = std::ranges::find(kNames, static_cast<EquipmentType>(number), &Named::type);
    return found == std::end(kNames) ? std::nullopt : std::optional(found->type);
}

// The span views a constant with static lifetime, so it can be held without a copy.
std::span<const EquipmentType> AllEquipmentTypes() { return kAll; }

} // namespace game
