/*
 * Makes one pick-up's main item under the scene node, then its contents under the main item's own
 * node. The main item comes first because the contents take their parent node and parent id from
 * it. Without mainPass nothing is made.
 */
#include "game/equipment/PickUpCreator.h"

#include "engine/core/Object.h"
#include "game/equipment/EnvObjectManager.h"
#include "game/equipment/Equipment.h"
#include "game/equipment/EquipmentNode.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/LoaderEquipment.h"

namespace game {

void PickUpCreator::Init(LoaderEquipment& loader, EquipmentNode& sceneNode) {
    if (!mainPass) return;
    const auto main = loader.CreateEquipment(*mainPass, false, &sceneNode, false);
    // This object is the item's real object; the saved tree links it to the scene later.
    main->gO = &object();
    main->eqSer.parentStr.clear();
    auto* marker = object().getComponent<Equipment>();
    if (!marker) marker = object().addComponent<Equipment>();
    marker->equipment = main;
    main->eqSer.isActive = true;
    main->eqSer.prefabName = object().name();
    if (EnvObjectManager* registry = EnvObjectManager::Instance()) registry->AddObject(main);
    item = main;

    for (std::size_t i = 0; i < containerPass.size(); ++i) {
        if (!containerPass[i]) continue;
        const auto content = loader.CreateEquipment(*containerPass[i], isSingleEquipment, NodeOf(main.get()), false);
        content->eqSer.parentStr = main->eqSer.id;
        // Orders count from 1 and keep the gaps of empty slots: with slots 0 and 2 filled the
        // orders are 1 and 3.
        content->eqSer.order = static_cast<int>(i) + 1;
        if (isSingleEquipment) content->gO = &object();
    }
}

} // namespace game
