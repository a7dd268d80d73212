/*
 * Binds the members of an item's saved state, and of the small vector it uses for position and
 * rotation, to the names they have in a save. Both tables are built once, on the first call, and
 * shared by later callers.
 */
#include "game/equipment/EqPassSerializable.h"
#include "engine/store/RecordTable.h"

namespace game {

using engine::field;

const engine::RecordTable<SerializableVector3>& SerializableVector3::fields() {
    using V = SerializableVector3;
    // A function-local static is initialized on first use and only once, even with several
    // threads, so other static code may call fields() at any time during start-up.
    static const engine::RecordTable<V> table{field("x", &V::x), field("y", &V::y), field("z", &V::z)};
    return table;
}

const engine::RecordTable<EqPassSerializable>& EqPassSerializable::fields() {
    using S = EqPassSerializable;
    // The quoted names are the save format: changing one cuts existing saves off from that member,
    // while the C++ member can be renamed freely. A new member needs an entry here as well as in
    // the struct.
    static const engine::RecordTable<S> table{
        field("id", &S::id),
        field("workingTime", &S::workingTime),
        field("healthAmount", &S::healthAmount),
        field("damage", &S::damage),
        field("maxHealth", &S::maxHealth),
        field("itemRadius", &S::itemRadius),
        field("itemSpeed", &S::itemSpeed),
        field("order", &S::order),
        field("num", &S::num),
        field("recipeNum", &S::recipeNum),
        field("recipeNumStr", &S::recipeNumStr),
        field("workingTimeEnd", &S::workingTimeEnd),
        field("miningTime", &S::miningTime),
        field("playerName", &S::playerName),
        field("prefabName", &S::prefabName),
        field("miningTimeEnd", &S::miningTimeEnd),
        field("amount", &S::amount),
        field("parentStr", &S::parentStr),
        field("capacity", &S::capacity),
        field("minLevel", &S::minLevel),
        field("isInVillage", &S::isInVillage),
        field("CanUse", &S::CanUse),
        field("EffectName", &S::EffectName),
        field("DeathEffectName", &S::DeathEffectName),
        field("state", &S::state),
        field("playerRating", &S::playerRating),
        field("fishWeight", &S::fishWeight),
        field("isActive", &S::isActive),
        field("isDead", &S::isDead),
        field("isLocked", &S::isLocked),
        field("photonViewId", &S::photonViewId),
        field("pos", &S::pos),
        field("rot", &S::rot),
        field("scale", &S::scale),
    };
    return table;
}

} // namespace game
