/*
 * Turns catalog descriptors into live items and hangs them in the node tree. Create clones and
 * identifies an item, then hands it to MakeNode, which binds, registers and parents it and runs
 * the nodeMade hook; only Create raises the announcement afterwards. Items that already have an id
 * go straight to MakeNode.
 */
#include "game/equipment/LiveItemFactory.h"

#include "engine/core/Guid.h"
#include "game/equipment/EnvObjectManager.h"
#include "game/equipment/EquipmentNode.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/LootContainer.h"

#include <algorithm>

namespace game {

LiveItemFactory::LiveItemFactory(EnvObjectManager& registry, engine::Random& random)
    : registry_(registry), random_(random) {
    ResetContainers();
}

void LiveItemFactory::ResetContainers() {
    virtualContainer_ = std::make_shared<EquipmentNode>("VirtualContainers");
    netPersContainer_ = std::make_shared<EquipmentNode>("NetPersonContainer");
    netPersContainer_->SetParent(*virtualContainer_);
    // Until a new scene node is set, announced items without a parent fall back to the
    // NetPersonContainer.
    sceneContainer.reset();
}

std::shared_ptr<EquipmentPassport1> LiveItemFactory::Create(const EquipmentPassport1& descriptor, bool isActive,
                                                            EquipmentNode* parent, bool announced) {
    std::shared_ptr<EquipmentPassport1> item = descriptor.Clone();
    // A seeded run draws the same ids again: a new item never takes one a loaded item holds.
    const auto live = registry_.LivePassports();
    const auto taken = [&live](const std::string& id) {
        return std::any_of(live.begin(), live.end(), [&id](const auto& other) { return other && other->eqSer.id == id; });
    };
    // The clone carries the descriptor's id, so it is replaced before the item is registered or
    // named.
    do {
        item->eqSer.id = engine::newGuid(random_);
    } while (taken(item->eqSer.id));
    item->eqSer.isActive = isActive;
    if (parent && parent->equipment()) item->eqSer.parentStr = parent->equipment()->eqSer.id;
    MakeNode(item, parent, announced);
    if (announced) onEquipmentInit.raise(item);
    return item;
}

EquipmentNode& LiveItemFactory::MakeNode(const std::shared_ptr<EquipmentPassport1>& item, EquipmentNode* parent,
                                         bool announced) {
    // An Aqualung1 whose id starts with "3fa85f" is named "Aqualung1_3fa85".
    std::string name = std::string(EquipmentTypeName(item->equipmentType)) + "_" + item->eqSer.id.substr(0, 5);
    std::shared_ptr<EquipmentNode> node = EquipmentNode::Bind(std::move(name), item);
    registry_.AddPassport(item);
    if (!parent) {
        const auto scene = sceneContainer.lock();
        parent = announced && scene ? scene.get() : netPersContainer_.get();
    }
    node->SetParent(*parent);
    // Hooks run only after SetParent, so they find the node in its final place.
    if (item->equipmentType == EquipmentType::ThingsContainer) LootContainer::Watch(*node, registry_);
    if (nodeMade) nodeMade(item, announced);
    return *node;
}

} // namespace game
