/*
 * Maps each hunt status to its fixed text.
 */
#include "game/rivals/NPCStatus.h"

namespace game {

const char* NPCStatusName(NPCStatus status) {
    switch (status) {
    case NPCStatus::Idle: return "Idle";
    case NPCStatus::FindTarget: return "FindTarget";
    case NPCStatus::GotoTarget: return "GotoTarget";
    case NPCStatus::TargetReached: return "TargetReached";
    case NPCStatus::AttackTarget: return "AttackTarget";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Idle";
}

} // namespace game
