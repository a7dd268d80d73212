/*
 * Passes inventory events on to the saver and then tells its own listeners. Enabling subscribes to
 * three class-wide events, and disabling drops the subscriptions, whose handlers capture this
 * object. Without a saver or an item, an event is ignored and not passed on.
 */
#include "game/equipment/EventFollowerEquipment.h"

#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentNode.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/LiveItemFactory.h"
#include "game/equipment/SaverEquipment.h"

namespace game {

void EventFollowerEquipment::onEnable() {
    const auto changed = [this](const Item& item) { onEquipmentChanged(item); };
    changeSubscription_ = EquipmentControllerExtensions::onEquipmentChange.subscribe(changed);
    initSubscription_ = LiveItemFactory::onEquipmentInit.subscribe(changed);
    destroySubscription_ =
        EquipmentControllerExtensions::onEquipmentDestroyNetwork.subscribe([this](const Item& item) { onEquipmentDestroy(item); });
}

void EventFollowerEquipment::onDisable() {
    changeSubscription_.reset();
    initSubscription_.reset();
    destroySubscription_.reset();
}

void EventFollowerEquipment::onEquipmentChanged(const Item& item) {
    if (!item || !saverEquipment) return;
    const Item diver = person ? person() : nullptr;
    const EquipmentNode* diverNode = NodeOf(diver.get());
    const EquipmentNode* itemNode = NodeOf(item.get());
    // The diver counts as its own belonging, and so does an item at any depth below it, such as
    // one inside a backpack the diver wears. Without a diver nothing belongs.
    const bool belongs = diver && (diver == item || (diverNode && itemNode && diverNode->IsAncestorOf(*itemNode)));
    saverEquipment->EquipmentChanged(item, true, belongs);
    // Raised after the saver's call, so listeners run once the change is recorded.
    onEquipmentChange.raise(item);
}

void EventFollowerEquipment::onEquipmentDestroy(const Item& item) {
    if (!item || !saverEquipment) return;
    saverEquipment->DeleteItem(item);
    onEquipmentChange.raise(item);
}

} // namespace game
