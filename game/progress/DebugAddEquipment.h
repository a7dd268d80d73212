#pragma once

#include "engine/core/Component.h"
#include "game/equipment/EquipmentType.h"

#include <cstdint>
#include <memory>

namespace game {

class DebugTargets;

// Developer grants: an item of a chosen kind into the pocket, experience, and gold or gems
// set to an amount. Only the developer panel and scripts call them.
class DebugAddEquipment final : public engine::Component {
public:
    EquipmentType _equipmentType = EquipmentType::Speargun1;
    std::int32_t expCount = 200;
    std::int32_t moneyCount = 100;

    std::shared_ptr<DebugTargets> targets;

    // False, with a log line saying why, when nothing was added.
    bool AddEquipment();
    void AddExperience();
    // Set, not added.
    void AddGold();
    void AddGems();

    // Kinds with a fixed place in the tree (the diver, his pocket, the level's scene item,
    // the bare hand) or none at all: a second one would break the tree.
    static bool HasFixedRole(EquipmentType kind);
};

} // namespace game
