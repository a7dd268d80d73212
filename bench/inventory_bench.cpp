// An inventory change on a full-size tree: the target is 1 ms per change.
#include "engine/core/Engine.h"
#include "game/equipment/EnvObjectManager.h"
#include "game/equipment/EquipmentCatalog.h"
#include "game/equipment/EquipmentContainers.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentNode.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/LiveItemFactory.h"

#include <benchmark/benchmark.h>

namespace {

using game::EquipmentType;
using Item = std::shared_ptr<game::EquipmentPassport1>;

// Capacity is 0 for every kind here except the pocket and backpack.
std::shared_ptr<game::EquipmentPassport1> Kind(EquipmentType type, int capacity, bool canCombine = true) {
    auto d = std::make_shared<game::EquipmentPassport1>();
    d->equipmentType = type;
    d->canCombine = canCombine;
    d->eqSer.capacity = capacity;
    return d;
}

// A diver whose pocket holds 100 items and a backpack 40, and a scene of 160 loose items:
// 300 items in all.
struct FullTree {
    // The initialiser list hands over the catalog and containers while they are still empty; the
    // body fills both before a benchmark uses the controller.
    FullTree()
        : registry(*engine.world().create("registry")->addComponent<game::EnvObjectManager>()),
          factory(registry, engine.random()),
          controller(containers, registry, catalog, factory) {
        // The pocket's capacity of 101 and the backpack's 41 are each two above the carps put in
        // below (99 and 39), leaving room for what the benchmarks add.
        for (const auto& d : {Kind(EquipmentType::Person, 0), Kind(EquipmentType::Pocket, 101),
                              Kind(EquipmentType::BackPack, 41), Kind(EquipmentType::Scene, 0),
                              Kind(EquipmentType::Carp, 0), Kind(EquipmentType::Speargun1, 0),
                              Kind(EquipmentType::Arrow1, 0, false)}) {
            catalog.eqRes.push_back(d);
        }
        registry.Initialize();
        person = Make(EquipmentType::Person, nullptr);
        pocket = Make(EquipmentType::Pocket, person);
        backpack = Make(EquipmentType::BackPack, person);
        scene = Make(EquipmentType::Scene, nullptr);
        containers = {person, pocket, backpack, scene};
        // The tree comes to 300: 99 + 39 + 157 = 295 carps, the person, pocket, backpack and
        // scene, and the one speargun that moves.
        for (int i = 0; i < 99; ++i) Make(EquipmentType::Carp, pocket);
        for (int i = 0; i < 39; ++i) Make(EquipmentType::Carp, backpack);
        for (int i = 0; i < 157; ++i) Make(EquipmentType::Carp, scene);
        moving = Make(EquipmentType::Speargun1, scene);
    }
    // The result of Find is dereferenced unchecked, so a type must be in the catalog before it is
    // made here. A null parent is used for the two roots, the person and the scene.
    Item Make(EquipmentType type, const Item& parent) {
        return factory.Create(*catalog.Find(type), false, game::NodeOf(parent.get()), false);
    }

    // Members are initialised in this order, whatever the initialiser list says. The engine has to
    // stay first, since the registry lives in its world and the factory takes its random source.
    engine::Engine engine;
    game::EnvObjectManager& registry;
    game::EquipmentCatalog catalog;
    game::EquipmentContainers containers;
    game::LiveItemFactory factory;
    game::EquipmentControllerExtensions controller;
    Item person, pocket, backpack, scene, moving;
};

void BM_PickUpAndDropAgain(benchmark::State& state) {
    FullTree tree;
    for (auto _ : state) {
        // The pick-up and the drop are timed as one pair, and the drop puts the speargun back in
        // the scene for the next iteration. SkipWithError does not leave the loop body, so the
        // drop is still tried after a failed pick-up.
        if (!tree.controller.PickUpEquipment(tree.moving)) state.SkipWithError("the pick-up failed");
        if (!tree.controller.ChangeParent(tree.moving, tree.scene, false)) state.SkipWithError("the drop failed");
    }
}
BENCHMARK(BM_PickUpAndDropAgain)->Unit(benchmark::kMicrosecond);

void BM_BuyAndConsumeAStack(benchmark::State& state) {
    FullTree tree;
    const auto& arrows = *tree.catalog.Find(EquipmentType::Arrow1);
    // Runs once before the loop, so its cost is not in the measured time.
    tree.controller.DecreaseItem(1, EquipmentType::Carp);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree.controller.CraftOrCreateEquipment(arrows));
        benchmark::DoNotOptimize(tree.controller.DecreaseItem(1, EquipmentType::Arrow1));
    }
}
BENCHMARK(BM_BuyAndConsumeAStack)->Unit(benchmark::kMicrosecond);

} // namespace
