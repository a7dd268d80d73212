/*
 * Builds a small live inventory for tests: an engine, a hand-written catalog, a registry, an item
 * factory and the controller that moves, stacks and destroys items. The constructor fills the
 * catalog first, since Make() looks kinds up there, then creates diver, pocket and scene and
 * enters them in the containers record the controller was given. Events and tips land in vectors
 * that tests compare whole, usually after ClearRecords().
 */
#pragma once

#include "engine/core/Engine.h"
#include "game/equipment/EnvObjectManager.h"
#include "game/equipment/EquipmentCatalog.h"
#include "game/equipment/EquipmentContainers.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentNode.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/LiveItemFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

using Item = std::shared_ptr<EquipmentPassport1>;

// Sets neither id nor amount; both belong to live items, which get an id when the factory creates
// them and an amount from Make().
inline std::shared_ptr<EquipmentPassport1> Descriptor(EquipmentType type, EquipmentCategory category,
                                                      int capacity = 0, bool canCombine = true) {
    auto d = std::make_shared<EquipmentPassport1>();
    d->equipmentType = type;
    d->equipmentCategory = category;
    d->canCombine = canCombine;
    d->eqSer.capacity = capacity;
    d->eqSer.healthAmount = 30;
    return d;
}

// A diver with a pocket of kPocketCapacity and a level scene, over a small catalog. Every
// inventory event and middle tip is recorded.
class InventoryFixture : public ::testing::Test {
protected:
    static constexpr int kPocketCapacity = 4;

    // The initialisers run in member order: engine first, then the registry living in its world,
    // then factory and controller built on them.
    InventoryFixture()
        : registry(*engine.world().create("EnvObjectManager")->addComponent<EnvObjectManager>()),
          factory(registry, engine.random()),
          controller(containers, registry, catalog, factory) {
        using enum EquipmentType;
        using Cat = EquipmentCategory;
        for (const auto& d : {Descriptor(Person, Cat::Person), Descriptor(Pocket, Cat::Person, kPocketCapacity),
                              Descriptor(BackPack, Cat::Person, 2), Descriptor(Scene, Cat::Containers),
                              Descriptor(ThingsContainer, Cat::Containers), Descriptor(NPCdiver, Cat::NPC),
                              Descriptor(Arrow1, Cat::Arrows, 0, false), Descriptor(Speargun1, Cat::Spearguns),
                              Descriptor(Carp, Cat::Fishes)}) {
            catalog.eqRes.push_back(d);
        }
        registry.Initialize();
        person = Make(Person, nullptr);
        pocket = Make(Pocket, person);
        scene = Make(Scene, nullptr);
        // No backpack is worn at the start, so its slot stays empty.
        containers = {person, pocket, {}, scene};
        subscriptions.push_back(EquipmentControllerExtensions::onEquipmentChange.subscribe(
            [this](const Item& item) { changed.push_back(item); }));
        subscriptions.push_back(EquipmentControllerExtensions::onEquipmentDestroyNetwork.subscribe(
            [this](const Item& item) { destroyed.push_back(item); }));
        subscriptions.push_back(
            EquipmentControllerExtensions::onMiddleTip.subscribe([this](const std::string& key) { tips.push_back(key); }));
    }

    // The kind must be in the catalog, since the result of Find() is dereferenced unchecked. The
    // amount is written straight into the item, so a stack of 0 can be set up without the
    // controller's stacking rules.
    Item Make(EquipmentType type, const Item& parent, int amount = 1) {
        Item item = factory.Create(*catalog.Find(type), false, NodeOf(parent.get()), false);
        item->eqSer.amount = amount;
        return item;
    }
    // The kinds and amounts directly inside a container, in listing order.
    std::vector<std::pair<EquipmentType, int>> Contents(const Item& container) const {
        std::vector<std::pair<EquipmentType, int>> out;
        for (const Item& item : controller.GetEquipmentsFromContainer(container.get())) {
            out.emplace_back(item->equipmentType, item->eqSer.amount);
        }
        return out;
    }
    // The records hold shared pointers, so a destroyed item stays alive until they are cleared.
    void ClearRecords() {
        changed.clear();
        destroyed.clear();
        tips.clear();
    }

    engine::Engine engine;
    EnvObjectManager& registry;
    EquipmentCatalog catalog;
    EquipmentContainers containers;
    LiveItemFactory factory;
    EquipmentControllerExtensions controller;
    Item person, pocket, scene;
    std::vector<Item> changed, destroyed;
    std::vector<std::string> tips;
    // Declared last, so the subscriptions go before the vectors their callbacks write to.
    std::vector<engine::Subscription> subscriptions;
};

} // namespace game::testing
