#pragma once

#include <cstdint>
#include <string>

namespace game {

// One tutorial task as the "tasks" resource holds it. Its name is also its string-table key
// and, with spaces as "_", its analytics event; saved progress is keyed by it, so a shipped
// task is never renamed.
struct TutorialData {
    std::string name;
    std::int32_t cnt = 0;      // units needed; 0: the first unit completes it
    std::int32_t rewarded = 0; // gold paid when the reward is claimed
    std::string equipmentType;     // an EquipmentType name, or empty
    std::string equipmentCategory; // an EquipmentCategory name, or empty

    bool operator==(const TutorialData&) const = default;
};

} // namespace game
