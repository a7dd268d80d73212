// A lake frame with 30 fish wandering, probing for obstacles and the lake's floor, and
// wagging their tails around a diver, headless.
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/equipment/EquipmentCatalog.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/world/FishModels.h"
#include "game/world/FishSpawner.h"
#include "game/flow/GameManager.h"
#include "game/world/LakeScenery.h"
#include "game/world/TerrainRearranger.h"

#include <benchmark/benchmark.h>

namespace {

// The lake of "Initial" (its heightfield floor is what the fish probe), the game manager and
// a diver under water in the middle of it.
game::GameManager& BuildBenchLake(engine::Engine& engine) {
    engine::World& world = engine.world();
    game::BuildLakeScenery(world);
    world.findComponent<game::TerrainRearranger>(true)->Init(0);
    auto* manager = world.create("GameManager")->addComponent<game::GameManager>();
    manager->isUpperWater = false;
    engine::Object* diver = world.create("Diver");
    diver->setTag("Player");
    diver->transform().setPosition({0, 40, 0});
    manager->player = diver;
    manager->MainCamera = diver;
    return *manager;
}

void BM_ThirtyFishFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::World& world = engine.world();
    BuildBenchLake(engine);
    game::EquipmentCatalog catalog;
    for (const auto kind : {game::EquipmentType::Carp, game::EquipmentType::Cobia, game::EquipmentType::Shark}) {
        auto descriptor = std::make_shared<game::EquipmentPassport1>();
        descriptor->equipmentCategory = game::EquipmentCategory::Fishes;
        descriptor->equipmentType = kind;
        descriptor->prefab = std::string("Models/Fishes/") + std::string(game::EquipmentTypeName(kind));
        descriptor->nearAlertDist = 40;
        descriptor->fishSpeed = 1;
        descriptor->eqSer.healthAmount = descriptor->eqSer.maxHealth = 30;
        catalog.eqRes.push_back(descriptor);
    }
    game::RegisterFishTemplates(engine.templates(), catalog);
    auto* spawner = world.create("FishSpawner")->addComponent<game::FishSpawner>();
    spawner->onStart(game::GameManager::kSpawnerWaterLevel);
    spawner->fishesRange.assign(catalog.eqRes.begin(), catalog.eqRes.end());
    for (const auto& kind : spawner->fishesRange) spawner->CreateNewFish(kind, 10, 20, 300);
    for (int i = 0; i < 50; ++i) engine.runFrame(0.02);
    for (auto _ : state) engine.runFrame(0.02);
    state.counters["fish"] = static_cast<double>(spawner->fishes.size());
}
BENCHMARK(BM_ThirtyFishFrame)->Unit(benchmark::kMicrosecond);

// The same lake with no fish: what the fish add is the difference.
void BM_EmptyLakeFrame(benchmark::State& state) {
    engine::Engine engine;
    BuildBenchLake(engine);
    for (int i = 0; i < 50; ++i) engine.runFrame(0.02);
    for (auto _ : state) engine.runFrame(0.02);
}
BENCHMARK(BM_EmptyLakeFrame)->Unit(benchmark::kMicrosecond);

} // namespace
