/*
 * Keeps a loot container's capacity equal to its contents and removes it once empty. Watch
 * subscribes the node to inventory changes, and each change runs Recheck.
 */
#include "game/equipment/LootContainer.h"

#include "engine/core/Engine.h"
#include "game/equipment/EnvObjectManager.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentNode.h"
#include "game/equipment/EquipmentPassport1.h"

namespace game {
namespace {

void Recheck(EquipmentNode& node, EnvObjectManager& registry) {
    const std::shared_ptr<EquipmentPassport1> item = node.equipment();
    if (node.isDestroying || !item || item->equipmentType != EquipmentType::ThingsContainer) return;
    item->eqSer.capacity = static_cast<int>(node.children().size());
    if (item->eqSer.capacity > 0) return;
    // Set before the removal steps, so a further change event finds the flag and does not remove
    // the container twice.
    node.isDestroying = true;
    registry.RemoveObject(*item);
    registry.RemovePassport(*item);
    if (engine::Object* object = item->gO.get(); object && engine::Engine::exists()) {
        engine::Engine::current().world().destroy(object);
    }
    node.Detach();
}

} // namespace

void LootContainer::Watch(EquipmentNode& node, EnvObjectManager& registry) {
    // The subscription is stored in the node itself, so a strong pointer in the handler would keep
    // the node alive for good. Nothing is checked here: a new container must get its items before
    // the next change event, or it is removed.
    std::weak_ptr<EquipmentNode> weakNode = node.weak_from_this();
    engine::Handle<EnvObjectManager> weakRegistry(&registry);
    node.changeWatch = EquipmentControllerExtensions::onEquipmentChange.subscribe(
        [weakNode, weakRegistry](const std::shared_ptr<EquipmentPassport1>&) {
            const auto locked = weakNode.lock();
            if (locked && weakRegistry) Recheck(*locked, *weakRegistry);
        });
}

} // namespace game
