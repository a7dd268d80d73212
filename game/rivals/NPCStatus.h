#pragma once

#include <cstdint>

namespace game {

// Where a rival diver is in its hunt. The values are shown in the state dump.
enum class NPCStatus : std::int32_t {
    Idle = 0, // not in the water yet
    FindTarget = 1,
    GotoTarget = 2,
    TargetReached = 3,
    AttackTarget = 4, // never entered
};

const char* NPCStatusName(NPCStatus status);

} // namespace game
