/*
 * Names the saved members of one equipment entry and of the list that holds them, in tables built
 * on first use; the quoted names must stay stable for existing saves to load.
 */
#include "game/equipment/EquipPassStruct.h"
#include "engine/store/RecordTable.h"

namespace game {

using engine::field;

const engine::RecordTable<EquipmentPassSer>& EquipmentPassSer::fields() {
    using E = EquipmentPassSer;
    static const engine::RecordTable<E> table{
        field("equipmentType", &E::equipmentType), field("id", &E::id),       field("scene", &E::scene),
        field("isPlayerOwn", &E::isPlayerOwn),     field("eqSer", &E::eqSer),
    };
    return table;
}

const engine::RecordTable<EquipPassStruct>& EquipPassStruct::fields() {
    static const engine::RecordTable<EquipPassStruct> table{field("objects", &EquipPassStruct::objects)};
    return table;
}

} // namespace game
