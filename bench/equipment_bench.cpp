// Level start with a 300-item saved tree (target 5 ms) and an inventory change with its save
// (target 1 ms), once encoding only and once with the store's atomic file write.
#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/RecordTable.h"
#include "game/equipment/EnvObjectManager.h"
#include "game/equipment/EquipPassStruct.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentNode.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/equipment/LoaderEquipment.h"
#include "game/equipment/PassportFiles.h"
#include "game/progress/PlayerInfo.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using game::EquipmentType;

// A diver with a pocket and a worn backpack, 4 boxes in the pocket, fish, arrows and 40
// active spearguns that get real objects: 300 saved items.
std::string SavedTree(const game::EquipmentCatalog& catalog) {
    game::EquipPassStruct tree;
    int next = 0;
    const auto add = [&](EquipmentType kind, const std::string& parent) {
        game::EquipmentPassSer entry;
        entry.equipmentType = static_cast<int>(kind);
        entry.isPlayerOwn = true;
        entry.eqSer = catalog.Find(kind)->eqSer;
        entry.id = entry.eqSer.id = "item-" + std::to_string(next++);
        entry.eqSer.parentStr = parent;
        tree.objects.push_back(entry);
        return entry.id;
    };
    const std::string person = add(EquipmentType::Person, "");
    const std::string pocket = add(EquipmentType::Pocket, person);
    const std::string backpack = add(EquipmentType::BackPack, person);
    for (int b = 0; b < 4; ++b) {
        const std::string box = add(EquipmentType::Box, pocket);
        for (int i = 0; i < 40; ++i) add(EquipmentType::Carp, box);
    }
    for (int i = 0; i < 40; ++i) {
        add(EquipmentType::Speargun1, pocket);
        tree.objects.back().eqSer.isActive = true;
    }
    while (next < 300) add(EquipmentType::Arrow1, backpack);
    return engine::toJsonText(tree);
}

struct Game {
    Game() {
        game::SetContentRoot(std::filesystem::path(DEEPLINE_CONTENT_DIR));
        info.onInit();
        engine::Object* object = engine.world().create("EquipmentSystem");
        object->addComponent<game::EnvObjectManager>();
        system = object->addComponent<game::EquipmentSystem>();
        system->playerInfo = [this] { return &info; };
        system->currentScene = [] { return game::SceneNames::Level1; };
        system->onInit();
        info.PlayerInfoSave.RenewPassStruct = true;
        info.PlayerInfoSave.PlayersData = SavedTree(system->loaderEquipment->catalog);
    }
    engine::Engine engine;
    game::PlayerInfo info;
    game::EquipmentSystem* system = nullptr;
};

// With `gameRestarts`, every level start is the first after the game starts, so every item
// is encoded afresh; otherwise it is a level swap, and the saver reuses the texts it wrote.
void LevelStarts(benchmark::State& state, bool gameRestarts) {
    Game game;
    for (auto _ : state) {
        game.system->LoadLevel();
        state.PauseTiming();
        game.system->UnloadLevel();
        game.engine.runFrame(0.02);
        if (gameRestarts) game.system->onInit();
        state.ResumeTiming();
    }
}
void BM_LevelStartWith300SavedItems(benchmark::State& state) { LevelStarts(state, false); }
void BM_FirstLevelStartWith300SavedItems(benchmark::State& state) { LevelStarts(state, true); }
BENCHMARK(BM_LevelStartWith300SavedItems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLevelStartWith300SavedItems)->Unit(benchmark::kMillisecond);

// Drops a fish from a box into the scene and picks it up again; each move writes the tree into the record.
void MoveAndSave(benchmark::State& state, Game& game) {
    game.system->LoadLevel();
    auto& controller = *game.system->equipmentControllerExt;
    const auto pocket = game.system->containers.pocket.lock();
    const auto scene = game.system->containers.scene.lock();
    const auto fish = controller.GetEquipmentFromSceneById("item-4");
    bool intoPocket = false;
    for (auto _ : state) {
        if (!controller.ChangeParent(fish, intoPocket ? pocket : scene, false)) state.SkipWithError("the move failed");
        intoPocket = !intoPocket;
    }
}

void BM_InventoryChangeWithSave(benchmark::State& state) {
    Game game;
    MoveAndSave(state, game);
}
BENCHMARK(BM_InventoryChangeWithSave)->Unit(benchmark::kMicrosecond);

// As the game does it: every record change is written through the store's atomic save.
void BM_InventoryChangeWithStoreWrite(benchmark::State& state) {
    Game game;
    const auto file = std::filesystem::temp_directory_path() / ("deepline-bench-" + std::to_string(::getpid()) + ".json");
    engine::PreferenceStore store(file);
    const engine::Subscription saving = game::PlayerInfo::OnDataChanged.subscribe([&] {
        store.setString("PLAYER_DATA", engine::toJsonText(game.info.PlayerInfoSave));
        store.save();
    });
    MoveAndSave(state, game);
    std::filesystem::remove(file);
}
BENCHMARK(BM_InventoryChangeWithStoreWrite)->Unit(benchmark::kMicrosecond);

} // namespace
