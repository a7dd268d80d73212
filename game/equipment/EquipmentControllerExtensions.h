#pragma once

#include "engine/core/Event.h"
#include "game/equipment/EquipmentType.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace game {

class EnvObjectManager;
class EquipmentCatalog;
class LiveItemFactory;
struct EquipmentContainers;
struct EquipmentPassport1;

// The inventory operations over the container tree: queries, capacity, moving, stacking,
// buying into the pocket, picking up, consuming, locking and destroying.
class EquipmentControllerExtensions {
public:
    using Item = std::shared_ptr<EquipmentPassport1>;
    using Items = std::vector<Item>;
    using Descriptor = std::shared_ptr<const EquipmentPassport1>;

    static constexpr int kMaxStack = 20;

    EquipmentControllerExtensions(EquipmentContainers& containers, EnvObjectManager& registry,
                                  const EquipmentCatalog& catalog, LiveItemFactory& factory);

    // An item's place, amount, lock or position changed; it carries the item, so a rival's
    // catch is told apart from the player's.
    static inline engine::Event<const Item&> onEquipmentChange;
    // An item is being destroyed; it carries the item.
    static inline engine::Event<const Item&> onEquipmentDestroyNetwork;
    // A refusal to show as a middle tip; the argument is the text's localization key.
    // Class-wide: only the player's moves are refused; a rival's own item always has room.
    static inline engine::Event<const std::string&> onMiddleTip;

    Descriptor GetEquipmentByType(EquipmentType kind) const;
    Descriptor GetEquipmentFromResByType(EquipmentType kind) const { return GetEquipmentByType(kind); }
    Item GetEquipmentFromSceneById(const std::string& id) const;
    Items GetEquipmentsFromContainer(const EquipmentPassport1* container) const;
    Items GetAllPlayerEquipments() const;
    int GetContainerAvailCapacity(const EquipmentPassport1* container) const;
    int CheckPlayerFreeSpace() const;
    int GetItemCount(EquipmentType kind) const;
    Item GetDestCombineItem(const EquipmentPassport1& descriptor) const;

    bool ChangeParent(const Item& item, const Item& destination, bool showNotEnoughMessage);
    Item CraftOrCreateEquipment(const EquipmentPassport1& descriptor);
    bool PickUpEquipment(const Item& item);
    bool DecreaseItem(int count, EquipmentType kind, const Item& item = nullptr);
    void DestroyItem(const Item& item);
    void LockEquipment(const Item& item, bool isLocked);
    void ChangeItemPosition(const Item& item, const glm::vec3& position);

private:
    bool MayMoveInto(const EquipmentPassport1& item, const EquipmentPassport1& destination) const;
    // The first stack of the kind that can take `room` more units without passing kMaxStack.
    Item FirstStackWithRoom(const EquipmentPassport1* container, EquipmentType kind, int room,
                            const EquipmentPassport1* exclude = nullptr) const;
    bool MergeInto(const Item& item, const EquipmentPassport1* container);
    Item Pocket() const;
    Item Backpack() const;

    EquipmentContainers& containers_;
    EnvObjectManager& registry_;
    const EquipmentCatalog& catalog_;
    LiveItemFactory& factory_;
};

} // namespace game
