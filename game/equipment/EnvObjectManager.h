#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/SingletonComponent.h"
#include "game/equipment/EquipmentType.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace game {

struct EquipmentPassport1;

// The live items of the current level: every item with a node, in registration order, and,
// by kind, every item with a real object. It holds items weakly, so a destroyed item simply
// drops out of every answer.
class EnvObjectManager : public engine::SingletonComponent<EnvObjectManager> {
public:
    using ItemList = std::vector<std::weak_ptr<EquipmentPassport1>>;

    void awake() override { claimInstance(false); }

    // Starts a new, empty map of real objects.
    void Initialize();
    bool isInitialized() const { return EnvObjects.has_value(); }

    // Duplicates are kept; removal takes the first occurrence.
    void AddPassport(const std::shared_ptr<EquipmentPassport1>& item);
    void RemovePassport(const EquipmentPassport1& item);
    bool IsRegistered(const EquipmentPassport1& item) const;
    // The registered items still alive, in registration order.
    std::vector<std::shared_ptr<EquipmentPassport1>> LivePassports() const;

    void AddObject(const std::shared_ptr<EquipmentPassport1>& item);
    // For an object that carries an Equipment component with an item.
    void RemoveObject(const engine::Object& object);
    void RemoveObject(const EquipmentPassport1& item);
    // The real objects of the unlocked items of a kind; absent when the kind was never
    // registered (an empty list means it was, and none is left).
    std::optional<std::vector<engine::Handle<engine::Object>>> GetObjectList(EquipmentType kind) const;

    // Level unload.
    void Clear();

    ItemList scenePassports;
    std::optional<std::map<EquipmentType, ItemList>> EnvObjects;
};

} // namespace game
