/*
 * Collects the pick-up creators under one scene container, hands the list to the loader, and then
 * either has the creators make their items or hides the container. The player record's visited
 * list decides between the two. Loading appends to the public lists, so Clear belongs between two
 * loads.
 */
#include "game/equipment/PickUpLoader.h"

#include "engine/core/World.h"
#include "game/equipment/EquipmentNode.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/IEqInit.h"
#include "game/equipment/LoaderEquipment.h"
#include "game/equipment/PickUpCreator.h"
#include "game/progress/PlayerInfo.h"

#include <algorithm>

namespace game {

void PickUpLoader::LoadPickUpItems(engine::World& world, LoaderEquipment& loader, PlayerInfo* info, SceneNames scene) {
    engine::Object* container = world.find(kContainerName);
    if (!container) return;
    PickUpContainer = container;
    LoadPickUpObj();
    loader.pickUps = allPickupObj;
    const std::shared_ptr<EquipmentNode> sceneNode = loader.sceneContainer();
    std::vector<SceneNames> visited = info ? info->PickUpList() : std::vector<SceneNames>{};
    // A missing record or scene node also hides the container, but without recording a visit, so a
    // later load can still make the items.
    if (!info || !sceneNode || std::ranges::find(visited, scene) != visited.end()) {
        container->setActive(false);
        return;
    }
    visited.push_back(scene);
    info->SetPickUpList(std::move(visited));
    CreatePickUpItems(loader, *sceneNode);
}

// Looks exactly two levels down: active groups, then their active children that carry a creator.
void PickUpLoader::LoadPickUpObj() {
    for (engine::Object* group : PickUpContainer->children()) {
        if (!group->activeSelf()) continue;
        for (engine::Object* child : group->children()) {
            auto* creator = child->getComponent<PickUpCreator>();
            if (!child->activeSelf() || !creator) continue;
            prefabsThings.emplace_back(child);
            allPickupObj.emplace_back(creator);
        }
    }
}

void PickUpLoader::CreatePickUpItems(LoaderEquipment& loader, EquipmentNode& sceneNode) {
    for (const engine::Handle<PickUpCreator>& handle : allPickupObj) {
        PickUpCreator* creator = handle.get();
        if (!creator) continue;
        creator->Init(loader, sceneNode);
        const auto item = creator->item.lock();
        // Init returns without setting item when mainPass is empty.
        if (!item) continue;
        if (item->equipmentType == EquipmentType::ThingsContainer) {
            // Empty slots count too, so the highest order Init gives out never exceeds the
            // capacity: three slots with the middle one empty give capacity 3 and orders 1 and 3.
            item->eqSer.capacity = static_cast<int>(creator->containerPass.size());
        }
        if (auto* init = creator->object().getComponent<IEqInit>()) init->Init(item);
    }
}

void PickUpLoader::Clear() {
    PickUpContainer = {};
    allPickupObj.clear();
    prefabsThings.clear();
}

} // namespace game
