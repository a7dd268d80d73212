#pragma once

#include <memory>

namespace game {

struct EquipmentPassport1;

// The four containers the inventory operations name: the diver, its pocket, its worn
// backpack (or none) and the level's scene item. Set anew at every level load.
struct EquipmentContainers {
    std::weak_ptr<EquipmentPassport1> person;
    std::weak_ptr<EquipmentPassport1> pocket;
    std::weak_ptr<EquipmentPassport1> backpack;
    std::weak_ptr<EquipmentPassport1> scene;
};

} // namespace game
