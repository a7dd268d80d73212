/*
 * Carries out developer grants on the player's pocket and record, which it reaches through
 * targets. Item grants report failure by a log line and false; the other grants do nothing while
 * there are no targets or no record.
 */
#include "game/progress/DebugAddEquipment.h"

#include "engine/core/Log.h"
#include "game/progress/DebugTargets.h"
#include "game/progress/PlayerInfo.h"

#include <string>

namespace game {

bool DebugAddEquipment::HasFixedRole(EquipmentType kind) {
    switch (kind) {
    case EquipmentType::None:
    case EquipmentType::Person:
    case EquipmentType::Pocket:
    case EquipmentType::Scene:
    case EquipmentType::Hand: return true;
    default: return false;
    }
}

bool DebugAddEquipment::AddEquipment() {
    const std::string kind(EquipmentTypeName(_equipmentType));
    if (HasFixedRole(_equipmentType)) {
        engine::Log::warning("debug: " + kind + " has a fixed place in the equipment tree; nothing added");
        return false;
    }
    // Missing targets count as equipment that is not loaded yet, so both cases end in the same
    // warning.
    const DebugTargets::AddResult result = targets ? targets->AddToPocket(_equipmentType) : DebugTargets::AddResult::NotReady;
    switch (result) {
    case DebugTargets::AddResult::Added: return true;
    case DebugTargets::AddResult::NotInCatalog:
        engine::Log::warning("debug: the catalog has no " + kind + "; nothing added");
        break;
    case DebugTargets::AddResult::NoRoom: engine::Log::warning("debug: the pocket is full; no " + kind + " added"); break;
    case DebugTargets::AddResult::NotReady:
        engine::Log::warning("debug: the equipment is not loaded yet; no " + kind + " added");
        break;
    }
    return false;
}

void DebugAddEquipment::AddExperience() {
    // Hands over expCount as an increment, unlike the two currency grants below.
    if (PlayerInfo* info = targets ? targets->Record() : nullptr) info->AddExperience(expCount);
}

void DebugAddEquipment::AddGold() {
    // With moneyCount at 100, gold is set to 100 whatever it was before. Gems use the same field,
    // so changing the amount for one changes it for the other.
    if (PlayerInfo* info = targets ? targets->Record() : nullptr) info->SetGold(moneyCount);
}

void DebugAddEquipment::AddGems() {
    if (PlayerInfo* info = targets ? targets->Record() : nullptr) info->SetGems(moneyCount);
}

} // namespace game
