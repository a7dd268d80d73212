#pragma once

#include <optional>
#include <string_view>

namespace game {

// The numbers are stored in the catalog files.
enum class EquipmentCategory : int {
    None = 0,
    WetSuits = 1,
    Spearguns = 2,
    Fishes = 3,
    NPC = 4,
    Person = 5,
    Containers = 6,
    Fins = 7,
    Masks = 8,
    Aqualungs = 9,
    Loot = 10,
    InApps = 11,
    Offers = 12,
    Gems = 13,
    Locations = 14,
    Equipment = 15,
    Arrows = 16,
    Golds = 17,
};

// The enumerator's own name, as the task list names categories.
std::string_view EquipmentCategoryName(EquipmentCategory category);
std::optional<EquipmentCategory> EquipmentCategoryFromName(std::string_view name);

} // namespace game
