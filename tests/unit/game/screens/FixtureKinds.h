#pragma once

#include "game/equipment/EquipmentPassport1.h"

#include <memory>

namespace game::testing {

// A catalog kind made up for a test: only what the screen rules read.
inline std::shared_ptr<EquipmentPassport1> Kind(EquipmentCategory category, EquipmentType type, int gold, int gems = 0) {
    auto kind = std::make_shared<EquipmentPassport1>();
    kind->equipmentCategory = category;
    kind->equipmentType = type;
    kind->goldPrice = gold;
    kind->gemsPrice = gems;
    return kind;
}

} // namespace game::testing
