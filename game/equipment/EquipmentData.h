#pragma once

#include "game/equipment/EquipmentCategory.h"
#include "game/equipment/EquipmentType.h"

#include <map>
#include <vector>

namespace game {

class EquipmentData {
public:
    // The kinds of each category in shop order. A kind may sit under several categories
    // or under none (NakedBody, ThingsContainer, Offer1, Silver1-3, SkipRewarded).
    static const std::map<EquipmentCategory, std::vector<EquipmentType>>& Categories();
    // The category's kinds, empty when the table has no entry for it.
    static const std::vector<EquipmentType>& KindsOf(EquipmentCategory category);
    static bool IsIn(EquipmentCategory category, EquipmentType type);
};

} // namespace game
