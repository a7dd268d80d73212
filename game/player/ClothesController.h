#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/equipment/EquipmentCategory.h"
#include "game/equipment/EquipmentType.h"

#include <map>
#include <memory>
#include <vector>

namespace game {

struct EquipmentPassport1;

// Shows, on one figure of the diver, the clothing model of what the diver wears: its own
// object holds one model per kind as direct children, named by the kind. Inert until Init.
class ClothesController final : public engine::Component {
public:
    using Item = std::shared_ptr<EquipmentPassport1>;
    using Catalog = std::vector<std::shared_ptr<const EquipmentPassport1>>;

    // One descriptor per clothing model found, its gO the model.
    std::vector<Item> clothesAll;
    engine::Handle<engine::Object> modelContainer;
    std::weak_ptr<EquipmentPassport1> person;
    // What a category shows when nothing of it is worn: the bare body for the wetsuits.
    std::map<EquipmentCategory, Item> defaultClothes;
    std::map<EquipmentCategory, Item> currentClothes;
    std::vector<EquipmentCategory> clothesCategory{EquipmentCategory::WetSuits, EquipmentCategory::Fins,
                                                   EquipmentCategory::Aqualungs, EquipmentCategory::Masks};

    // With the equipment system's catalog and the diver's person container.
    void Init();
    // Finds the models among the children, hides them all and shows the defaults.
    void Init(const Catalog& catalog);
    bool isInit() const { return isInit_; }

    // Shows the model of the item's kind in place of its category's; the item itself keeps its
    // own object, so a figure never shares a live item's.
    void PutOnClothes(const Item& clothes);
    // Shows the category's default again, or nothing when it has none.
    void PutOffClothes(const Item& clothes);
    // Shows or hides every model shown now.
    void TurnOnPersonModel(bool enable);
    bool CheckItems(const Item& clothes) const;

    // The model of a kind, none when this figure has no model of it.
    engine::Object* ModelOf(EquipmentType kind) const;
    // The kind shown in a category, None when nothing is.
    EquipmentType Shown(EquipmentCategory category) const;

private:
    void Show(EquipmentType kind, bool shown) const;
    bool isInit_ = false;
};

} // namespace game
