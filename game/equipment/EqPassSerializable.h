#pragma once

#include "engine/store/RecordTableFwd.h"
#include "game/equipment/EquipmentState.h"

#include <string>

namespace game {

// A 3-vector as saved: an object with members x, y, z.
struct SerializableVector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    bool operator==(const SerializableVector3&) const = default;
    static const engine::RecordTable<SerializableVector3>& fields();
};

// One live item's own state, saved with the equipment tree; in a catalog descriptor it holds
// the starting values every new copy receives. Members are saved in this order under these
// names. The ones no rule reads are carried through copies and saves unchanged.
struct EqPassSerializable {
    std::string id;
    int workingTime = 0;
    int healthAmount = 0;
    int damage = 0;
    int maxHealth = 0;
    float itemRadius = 0;
    float itemSpeed = 0;
    int order = 0;
    int num = 0;
    int recipeNum = 0;
    std::string recipeNumStr;
    int workingTimeEnd = 0;
    std::string miningTime;
    std::string playerName;
    std::string prefabName;
    std::string miningTimeEnd;
    int amount = 0;
    std::string parentStr;
    int capacity = 0;
    int minLevel = 0;
    bool isInVillage = false;
    bool CanUse = false;
    std::string EffectName;
    std::string DeathEffectName;
    EquipmentState state = EquipmentState::None;
    float playerRating = 0;
    float fishWeight = 0;
    bool isActive = false;
    bool isDead = false;
    bool isLocked = false;
    int photonViewId = 0;
    SerializableVector3 pos;
    SerializableVector3 rot;
    float scale = 0;

    EqPassSerializable Clone() const { return *this; }
    bool operator==(const EqPassSerializable&) const = default;
    static const engine::RecordTable<EqPassSerializable>& fields();
};

// A stack's amount as the stacking rules count it: a saved 0 (or less) is one unit.
inline int CountedAmount(const EqPassSerializable& state) { return state.amount > 0 ? state.amount : 1; }

} // namespace game
