#pragma once

#include "engine/store/RecordTableFwd.h"
#include "game/equipment/EqPassSerializable.h"
#include "game/flow/SceneNames.h"

#include <string>
#include <vector>

namespace game {

// One saved item of the equipment tree.
struct EquipmentPassSer {
    int equipmentType = 0;
    std::string id; // the entry's key: the item's id when it was first recorded
    SceneNames scene = SceneNames::Level1; // Level1 (0) for the player's own items
    bool isPlayerOwn = false;
    EqPassSerializable eqSer;

    bool operator==(const EquipmentPassSer&) const = default;
    static const engine::RecordTable<EquipmentPassSer>& fields();
};

// The saved equipment tree: the JSON text kept in the record's PlayersData.
struct EquipPassStruct {
    std::vector<EquipmentPassSer> objects;

    bool operator==(const EquipPassStruct&) const = default;
    static const engine::RecordTable<EquipPassStruct>& fields();
};

} // namespace game
