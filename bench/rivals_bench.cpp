// The rivals in a running tournament, headless: the per-frame logic of three rival divers
// (brain and speargun) and the tournament's clock among 30 fish, and one nearest-free-fish
// search. Targets: at most 0.05 ms a frame, at most 10 us a search.
#include "engine/core/Engine.h"
#include "engine/platform/Automation.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/Game.h"
#include "game/equipment/PassportFiles.h"
#include "game/flow/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/rivals/NPCController.h"
#include "game/rivals/NPCShooting.h"
#include "game/rivals/Tournament.h"
#include "game/views/UIView.h"
#include "game/world/FishSpawner.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// A started game, a tournament under way past its lobby, the rivals hunting among 30 fish.
class RunningTournament {
public:
    static constexpr std::size_t kFish = 30;

    RunningTournament()
        : folder_(std::filesystem::temp_directory_path() / ("deepline-rivals-bench-" + std::to_string(::getpid()))),
          store_((std::filesystem::create_directories(folder_), folder_ / "prefs.json")) {
        engine::setPrefs(&store_);
        game::SetContentRoot(std::filesystem::path(DEEPLINE_CONTENT_DIR));
        game::LocalizationManager::tablesFolder = std::filesystem::path(DEEPLINE_CONTENT_DIR) / "localization";
        game_.Boot();
        while (!manager() || manager()->completedLevelStartups() < 1) engine_.runFrame(0.02);
        game::FishSpawner& spawner = *manager()->fishSpawner;
        for (std::size_t i = 0; spawner.fishes.size() < kFish && !spawner.fishesRange.empty(); ++i) {
            spawner.CreateNewFish(spawner.fishesRange[i % spawner.fishesRange.size()], 1, 20, 300);
        }
        manager()->tournament->StartTournament();
        engine_.runFrame(0.02);
        manager()->UiView->HideView(game::EquipViewTypes::Lobby);
        // Past the dive, into the hunt.
        for (int i = 0; i < 500; ++i) engine_.runFrame(0.02);
    }
    ~RunningTournament() {
        engine::setPrefs(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    game::GameManager* manager() const { return game::GameManager::Instance(); }
    engine::Engine& engine() { return engine_; }

private:
    std::filesystem::path folder_;
    engine::PreferenceStore store_;
    engine::Engine engine_{{1, std::make_unique<engine::VirtualWallClock>(0)}};
    engine::Automation automation_;
    game::Game game_{engine_, automation_, {"en", "ready", {}}};
};

// One frame of the rivals' logic: each brain and speargun, and the tournament's clock.
// The frames around it run normally, so the rivals swim, shoot and catch as in play.
void BM_RivalsFrame(benchmark::State& state) {
    RunningTournament lake;
    game::GameManager& manager = *lake.manager();
    for (auto _ : state) {
        state.PauseTiming();
        lake.engine().runFrame(0.02);
        state.ResumeTiming();
        for (const auto& rival : manager.npcControllers) {
            if (!rival) continue;
            rival->update();
            if (game::NPCShooting* gun = rival->_shooting.get()) gun->update();
        }
        manager.tournament->update();
    }
    state.counters["rivals"] = static_cast<double>(manager.npcControllers.size());
    state.counters["fish"] = static_cast<double>(manager.fishSpawner->fishes.size());
    state.counters["mode"] = manager.tournament->tournament_mode ? 1 : 0;
}
BENCHMARK(BM_RivalsFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_NearestFreeFish(benchmark::State& state) {
    RunningTournament lake;
    game::NPCController& rival = *lake.manager()->npcControllers.front();
    for (auto _ : state) benchmark::DoNotOptimize(rival.FindTarget());
    state.counters["fish"] = static_cast<double>(lake.manager()->fishSpawner->fishes.size());
}
BENCHMARK(BM_NearestFreeFish)->Unit(benchmark::kMicrosecond);

} // namespace
