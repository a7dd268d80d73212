#pragma once

namespace game {

class EnvObjectManager;
class EquipmentNode;

// A ThingsContainer holds no more than it was given and vanishes once emptied: on every
// inventory change its capacity shrinks to its child count, and at zero it removes itself
// from the registry and the tree, its real object with it.
class LootContainer {
public:
    static void Watch(EquipmentNode& node, EnvObjectManager& registry);
};

} // namespace game
