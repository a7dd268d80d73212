#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace game {

class EquipmentNode;
class LoaderEquipment;
struct EquipmentPassport1;

// Placed by a level's author on each pick-up object: the item the object stands for and the
// items inside it.
class PickUpCreator : public engine::Component {
public:
    using Descriptor = std::shared_ptr<const EquipmentPassport1>;

    Descriptor mainPass;
    std::vector<Descriptor> containerPass;
    // The contents are active and this object stands for each of them.
    bool isSingleEquipment = false;

    // The item made by Init, while it lives.
    std::weak_ptr<EquipmentPassport1> item;

    // Makes the object's item under `sceneNode`, with its contents inside it.
    void Init(LoaderEquipment& loader, EquipmentNode& sceneNode);
};

} // namespace game
