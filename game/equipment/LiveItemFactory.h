#pragma once

#include "engine/core/Event.h"
#include "engine/core/Random.h"

#include <functional>
#include <memory>

namespace game {

class EnvObjectManager;
class EquipmentNode;
struct EquipmentPassport1;

// Makes live items: a copy of a descriptor with a new id, bound to a new node in the tree and
// registered. Nodes made without a parent go under the scene node when announced (once
// there is one) and under "NetPersonContainer" otherwise; both hang under the factory's
// root "VirtualContainers".
class LiveItemFactory {
public:
    LiveItemFactory(EnvObjectManager& registry, engine::Random& random);

    // The copy gets the parent's id as its parentStr; the descriptor itself is not touched.
    std::shared_ptr<EquipmentPassport1> Create(const EquipmentPassport1& descriptor, bool isActive,
                                               EquipmentNode* parent, bool announced);
    // Binds an existing item to a new node under parent (or the default parent) and registers it.
    EquipmentNode& MakeNode(const std::shared_ptr<EquipmentPassport1>& item, EquipmentNode* parent, bool announced);

    // Level unload and load: new, empty roots; the old tree goes with the old roots.
    void ResetContainers();

    EquipmentNode& virtualContainer() const { return *virtualContainer_; }
    EquipmentNode& netPersContainer() const { return *netPersContainer_; }
    // The scene item's node: the default parent of announced items.
    std::weak_ptr<EquipmentNode> sceneContainer;

    // Runs for each new node once it hangs in the tree, before onEquipmentInit: the level
    // loader makes the item's real object here.
    std::function<void(const std::shared_ptr<EquipmentPassport1>& item, bool announced)> nodeMade;

    // An announced item got its node; the saver records it. It carries the item.
    static inline engine::Event<const std::shared_ptr<EquipmentPassport1>&> onEquipmentInit;

private:
    EnvObjectManager& registry_;
    engine::Random& random_;
    std::shared_ptr<EquipmentNode> virtualContainer_;
    std::shared_ptr<EquipmentNode> netPersContainer_;
};

} // namespace game
