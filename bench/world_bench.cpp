// The lake floor ring and the decorated window round a diver swimming straight at 40 a
// second for a minute, headless: the average and the worst frame (a ring step reading three
// tiles' ground again, a strip filled and pruned), against the same lake with the diver still.
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/flow/GameManager.h"
#include "game/world/GameSpace5.h"
#include "game/world/LakeScenery.h"
#include "game/world/PreGameSpace.h"
#include "game/world/TerrainRearranger.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

constexpr double kFrame = 0.02;
constexpr int kMinuteOfFrames = 3000;

struct Lake {
    engine::Engine engine;
    engine::Object* diver = nullptr;
    game::TerrainRearranger* ring = nullptr;
    game::GameSpace5* window = nullptr;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "deepline-world-bench";
    std::unique_ptr<engine::PreferenceStore> store;

    Lake() {
        std::filesystem::create_directories(folder);
        store = std::make_unique<engine::PreferenceStore>(folder / "prefs.json");
        store->setInt("GraphicsSet", 1); // measured before: the window fills from the first frame
        engine::setPrefs(store.get());
        engine::World& world = engine.world();
        game::BuildLakeScenery(world);
        auto* manager = world.create("GameManager")->addComponent<game::GameManager>();
        diver = world.create("Diver");
        // High enough to pass over the hills round the lake on his straight minute: the
        // ring follows him all the way across and beyond.
        diver->transform().setPosition({0, 75, -100});
        manager->player = diver;
        auto* space = diver->addComponent<game::PreGameSpace>();
        space->DecorContainer = world.create("Scenery");
        window = diver->addComponent<game::GameSpace5>();
        ring = world.findComponent<game::TerrainRearranger>(true);
        ring->player = diver;
        ring->Init(0);
        for (int i = 0; i < 50; ++i) engine.runFrame(kFrame);
    }
    ~Lake() {
        engine::setPrefs(nullptr);
        std::filesystem::remove_all(folder);
    }
};

// A minute of frames, `speed` units a second along -z (away from the north shore, across the
// lake and over its rim).
void SwimAMinute(benchmark::State& state, float speed) {
    double worst = 0;
    double total = 0;
    int largest = 0;
    int worstFrame = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        Lake lake;
        for (int i = 0; i < kMinuteOfFrames; ++i) {
            lake.diver->transform().translate({0, 0, -speed * static_cast<float>(kFrame)});
            const auto from = std::chrono::steady_clock::now();
            lake.engine.runFrame(kFrame);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
            if (ms > worst) worstFrame = i;
            worst = std::max(worst, ms);
            total += ms;
            ++frames;
            if (i % 50 == 0) largest = std::max(largest, lake.window->decorationCount());
        }
        state.counters["tiles"] = static_cast<double>(lake.ring->terrains.size());
    }
    state.counters["avg_ms"] = total / static_cast<double>(frames);
    state.counters["worst_ms"] = worst;
    state.counters["worst_frame"] = worstFrame;
    state.counters["max_decorations"] = largest;
}

void BM_SwimAMinuteAt40(benchmark::State& state) { SwimAMinute(state, 40); }
BENCHMARK(BM_SwimAMinuteAt40)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same lake and diver at rest: what swimming adds is the difference.
void BM_RestAMinute(benchmark::State& state) { SwimAMinute(state, 0); }
BENCHMARK(BM_RestAMinute)->Unit(benchmark::kMillisecond)->Iterations(1);

// One ring step east and the three frames after it that read its tiles' new ground.
void BM_RingStep(benchmark::State& state) {
    Lake lake;
    float x = 0;
    for (auto _ : state) {
        x += 300;
        lake.diver->transform().setPosition({x, 75, -100});
        lake.ring->Follow();
        for (int i = 0; i < 3; ++i) lake.engine.runFrame(kFrame);
    }
    state.counters["tiles_left_to_read"] = static_cast<double>(lake.ring->pendingTiles());
}
BENCHMARK(BM_RingStep)->Unit(benchmark::kMillisecond);

} // namespace
