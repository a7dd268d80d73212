// The rivals in a running tournament, headless: the per-frame logic of three rival divers
// (brain and speargun) and the tournament's clock among 30 fish, and one nearest-free-fish
// search. Targets: at most 0.05 ms a frame, at most 10 us a search.
#include "game/flow/GameManager.h"
#include "game/rivals/NPCController.h"
#include "game/rivals/NPCShooting.h"
#include "game/rivals/Tournament.h"
#include "game/views/UIView.h"
#include "game/world/FishSpawner.h"

#include "StartedGame.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// A started game, a tournament under way past its lobby, the rivals hunting among 30 fish.
class RunningTournament {
public:
    static constexpr std::size_t kFish = 30;

    RunningTournament() : game_("rivals") {
        game_.FillLake(kFish);
        manager()->tournament->StartTournament();
        engine().runFrame(0.02);
        manager()->UiView->HideView(game::EquipViewTypes::Lobby);
        // Past the dive, into the hunt.
        for (int i = 0; i < 500; ++i) engine().runFrame(0.02);
    }

    game::GameManager* manager() const { return game_.manager(); }
    engine::Engine& engine() { return game_.engine(); }

private:
    StartedGame game_;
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
