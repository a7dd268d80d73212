// The speargun in a running lake, headless: its per-frame work while searching through the
// crosshair and while locked on, among the lake's fish, one catch with the save it makes (the
// record and the equipment tree written to a store on disk at the end of the frame), a frame
// of the lake in which nothing is saved, whole swimming frames by the number of fish (3 to
// 1,000), and frames with a pocket of 4 or 3,000 saved items.
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/automation/Automation.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreWriter.h"
#include "game/Game.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentNode.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/equipment/LoaderEquipment.h"
#include "game/equipment/PassportFiles.h"
#include "game/localization/LocalizationManager.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/spearfishing/Shooting.h"
#include "game/world/FishNPC.h"
#include "game/world/FishSpawner.h"

#include "StartedGame.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// A started game with the diver swimming at depth among the first lake's fish, or still on
// the boat above them.
class Lake {
public:
    static constexpr std::size_t kFish = 30;

    explicit Lake(bool swimming = true, std::size_t fish = kFish) : game_("harpoon") {
        // The speargun's set-up at the level start takes the diver for one on the boat: he
        // goes into the water after it, as a player does.
        for (int i = 0; i < 20; ++i) engine().runFrame(0.02);
        if (swimming) {
            manager()->playerController->stopAllRoutines();
            manager()->playerController->object().transform().setPosition({0, 40, 6});
            manager()->playerController->StartSwimming();
        }
        game_.FillLake(fish);
        // Topped up to `fish`, or thinned out to it.
        game::FishSpawner& spawner = *manager()->fishSpawner;
        while (spawner.fishes.size() > fish) {
            engine().world().destroy(spawner.fishes.back().get());
            spawner.fishes.pop_back();
        }
        for (int i = 0; i < 100; ++i) engine().runFrame(0.02);
    }

    // Fills the pocket to `count` carps, saved at once: items the lake holds no model of.
    void FillPocket(std::size_t count) {
        game::EquipmentSystem& equipment = *game::EquipmentSystem::Instance();
        const auto pocket = equipment.containers.pocket.lock();
        pocket->eqSer.capacity = static_cast<int>(count) + 10;
        const auto kind = equipment.equipmentControllerExt->GetEquipmentByType(game::EquipmentType::Carp);
        game::EquipmentNode* node = game::NodeOf(pocket.get());
        while (node->children().size() < count) equipment.loaderEquipment->CreateEquipment(*kind, false, node, true);
        engine().runFrame(0.02);
        writer().flush();
    }
    std::size_t pocketCount() const {
        return game::NodeOf(game::EquipmentSystem::Instance()->containers.pocket.lock().get())->children().size();
    }

    game::GameManager* manager() const { return game_.manager(); }
    game::Shooting& speargun() const { return *manager()->Shooting; }
    engine::Engine& engine() { return game_.engine(); }
    engine::StoreWriter& writer() { return game_.writer(); }
    std::size_t fishCount() const { return manager()->fishSpawner->fishes.size(); }
    // A fish of the spawner `distance` ahead of the camera, still.
    game::FishNPC* FishAhead(float distance) {
        game::FishNPC* fish = manager()->fishSpawner->fishes.front()->getComponent<game::FishNPC>();
        const engine::Transform& camera = manager()->MainCamera->transform();
        fish->transform().setPosition(camera.position() + camera.forward() * distance);
        fish->SetFishSpeed(0);
        return fish;
    }

private:
    StartedGame game_;
};

// The speargun's own work in a frame with a fish `distance` ahead: out of reach at 90, so it
// searches (casts through the crosshair) every frame; at 40 it is locked on and checks the
// stop rules and turns the camera toward the fish.
void BM_SpeargunFrame(benchmark::State& state, float distance, game::Shooting::HarpoonState expected) {
    Lake lake;
    lake.FishAhead(distance);
    lake.engine().runFrame(0.02);
    game::Shooting& speargun = lake.speargun();
    // Checked once, untimed: a cycle whose gate shuts, or the wrong state, measures nothing.
    speargun.update();
    if (!speargun.CycleMayRun() || speargun._harpoonState != expected) {
        state.SkipWithError("the speargun is not in the state this case measures");
        return;
    }
    for (auto _ : state) {
        speargun.update();
        speargun.lateUpdate();
    }
    state.counters["fish"] = static_cast<double>(lake.fishCount());
    state.counters["state"] = static_cast<double>(speargun._harpoonState);
}
BENCHMARK_CAPTURE(BM_SpeargunFrame, searching, 90.0f, game::Shooting::HarpoonState::ReadyToShoot)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SpeargunFrame, locked, 40.0f, game::Shooting::HarpoonState::FollowTarget)->Unit(benchmark::kMicrosecond);

// A carp of the lake with its item in the scene, ready to be caught.
game::FishNPC* NewCarp(Lake& lake, const std::shared_ptr<const game::EquipmentPassport1>& kind) {
    game::EquipmentSystem& equipment = *game::EquipmentSystem::Instance();
    engine::Object* object = lake.engine().templates().instantiate(kind->prefab);
    auto* fish = object->getComponent<game::FishNPC>();
    fish->kind = kind;
    fish->onStart(game::GameManager::kSpawnerWaterLevel, nullptr);
    const auto sceneNode = equipment.loaderEquipment->sceneContainer();
    fish->SetPassport(equipment.loaderEquipment->CreateEquipment(*kind, false, sceneNode.get(), true));
    return fish;
}

// One catch: the move into the pocket, the record changes and the one write at the frame's
// end. The caught fish is taken out again between catches, and that saved untimed, so the
// saved tree stays the same size; "writes" counts the timed writes per catch.
// Without the store (detached while the catch runs) what is timed is the catch step alone:
// its rules, its listeners and the record's bookkeeping, not the disk.
void BM_SpeargunCatch(benchmark::State& state, bool withStore) {
    Lake lake;
    game::EquipmentSystem& equipment = *game::EquipmentSystem::Instance();
    equipment.containers.pocket.lock()->eqSer.capacity = 1000;
    const auto kind = equipment.equipmentControllerExt->GetEquipmentByType(game::EquipmentType::Carp);
    engine::World& world = lake.engine().world();
    engine::PreferenceStore* store = engine::prefs();
    std::uint64_t catchWrites = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::FishNPC* fish = NewCarp(lake, kind);
        const auto item = fish->passport1;
        if (!withStore) engine::setPrefs(nullptr);
        state.ResumeTiming();
        const std::uint64_t before = lake.writer().writes();
        lake.speargun().ApplyFishDeath(*fish);
        if (withStore) lake.writer().flush();
        catchWrites += lake.writer().writes() - before;
        state.PauseTiming();
        engine::setPrefs(store);
        equipment.equipmentControllerExt->DestroyItem(item);
        world.flushDestroys();
        lake.writer().flush();
        state.ResumeTiming();
    }
    state.counters["writes"] = benchmark::Counter(static_cast<double>(catchWrites), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_SpeargunCatch, saves, true)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK_CAPTURE(BM_SpeargunCatch, step, false)->Unit(benchmark::kMicrosecond)->Iterations(200);

// A whole frame of the lake, the diver on the boat and the fish about, in which nothing is
// caught, bought or counted: "writes" counts the store's writes per frame and must stay 0.
void BM_QuietLakeFrame(benchmark::State& state) {
    Lake lake(false);
    const std::uint64_t before = lake.writer().writes();
    for (auto _ : state) lake.engine().runFrame(0.02);
    state.counters["writes"] = benchmark::Counter(static_cast<double>(lake.writer().writes() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_QuietLakeFrame)->Unit(benchmark::kMicrosecond);

// A whole headless frame with the diver swimming at depth among the lake's fish, by their
// number: "perFish" is the frame's cost divided by the fish (the fish's own share is the
// growth between two counts).
void BM_SwimmingLakeFrame(benchmark::State& state) {
    Lake lake(true, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) lake.engine().runFrame(0.02);
    const double fish = static_cast<double>(lake.fishCount());
    state.counters["fish"] = fish;
    state.counters["perFish"] = benchmark::Counter(fish, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SwimmingLakeFrame)->Arg(3)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The lake's frame with the diver on the boat and a pocket of 4 or of 3,000 saved items.
void BM_LakeFrameWithPocketItems(benchmark::State& state) {
    Lake lake(false);
    lake.FillPocket(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) lake.engine().runFrame(0.02);
    state.counters["items"] = static_cast<double>(lake.pocketCount());
}
BENCHMARK(BM_LakeFrameWithPocketItems)->Arg(4)->Arg(3000)->Unit(benchmark::kMicrosecond);

} // namespace
