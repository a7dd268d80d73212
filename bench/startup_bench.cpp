// Headless start: from an empty engine to the end of the first level start-up, with the
// shipped catalog and string tables as a player's start loads them.
#include "engine/core/Engine.h"
#include "engine/automation/Automation.h"
#include "game/Game.h"
#include "game/equipment/PassportFiles.h"
#include "game/flow/GameManager.h"
#include "game/localization/LocalizationManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void HeadlessStartToLevelStartup(benchmark::State& state) {
    game::SetContentRoot(std::filesystem::path(DEEPLINE_CONTENT_DIR));
    game::LocalizationManager::tablesFolder = std::filesystem::path(DEEPLINE_CONTENT_DIR) / "localization";
    for (auto _ : state) {
        engine::Engine engine({1, std::make_unique<engine::VirtualWallClock>(0)});
        engine::Automation automation;
        game::Game game(engine, automation, {"en", "ready", {}});
        game.Boot();
        int frames = 0;
        while (!game::GameManager::Instance() || game::GameManager::Instance()->completedLevelStartups() < 1) {
            engine.runFrame(1.0 / 60.0);
            ++frames;
        }
        state.counters["frames"] = frames;
    }
}
BENCHMARK(HeadlessStartToLevelStartup)->Unit(benchmark::kMillisecond);

} // namespace
