// Headless start: from an empty engine to the end of the first level start-up.
#include "engine/core/Engine.h"
#include "engine/platform/Automation.h"
#include "game/Game.h"
#include "game/flow/GameManager.h"

#include <benchmark/benchmark.h>

namespace {

void HeadlessStartToLevelStartup(benchmark::State& state) {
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
