#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/flow/SceneNames.h"

#include <vector>

namespace engine {
class World;
}

namespace game {

class EquipmentNode;
class LoaderEquipment;
class PickUpCreator;
class PlayerInfo;

// The items a level's author placed in the scene under "PickUpContainers": made once per
// player and level, and hidden on every later visit.
class PickUpLoader {
public:
    static constexpr const char* kContainerName = "PickUpContainers";

    std::vector<engine::Handle<engine::Object>> prefabsThings;
    std::vector<engine::Handle<PickUpCreator>> allPickupObj;
    engine::Handle<engine::Object> PickUpContainer;

    // Gathers the pick-ups and, on the player's first visit of `scene`, makes their items
    // under the loader's scene node (recording the visit in the record).
    void LoadPickUpItems(engine::World& world, LoaderEquipment& loader, PlayerInfo* info, SceneNames scene);
    void Clear();

private:
    void LoadPickUpObj();
    void CreatePickUpItems(LoaderEquipment& loader, EquipmentNode& sceneNode);
};

} // namespace game
