/*
 * Converts categories to their names and back through one table indexed by the enum's number.
 */
#include "game/equipment/EquipmentCategory.h"

#include <array>

namespace game {

namespace {

// Position is the number: Arrows is 16 and stands at index 16, so the order must follow the enum.
constexpr std::array<std::string_view, 18> kCategoryNames{
    "None", "WetSuits", "Spearguns", "Fishes", "NPC",    "Person",    "Containers", "Fins",   "Masks",
    "Aqualungs", "Loot", "InApps",  "Offers", "Gems", "Locations", "Equipment", "Arrows", "Golds"};

} // namespace

std::string_view EquipmentCategoryName(EquipmentCategory category) {
    // A negative number becomes a huge index, so it too yields an empty name.
    const auto index = static_cast<std::size_t>(category);
    return index < kCategoryNames.size() ? kCategoryNames[index] : std::string_view{};
}

std::optional<EquipmentCategory> EquipmentCategoryFromName(std::string_view name) {
    for (std::size_t i = 0; i < kCategoryNames.size(); ++i) {
        if (kCategoryNames[i] == name) return static_cast<EquipmentCategory>(i);
    }
    return std::nullopt;
}

} // namespace game
