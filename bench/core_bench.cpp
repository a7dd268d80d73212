#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A frame's typical small amount of work per object: move it a little.
class Drifter : public engine::Component {
public:
    void update() override { transform().setLocalPosition(transform().localPosition() + glm::vec3(0.0f, 0.0f, 0.01f)); }
};

// Target: at most 0.5 ms a frame.
void BM_FrameWith10kUpdatingObjects(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 10'000; ++i) engine.world().create("Fish")->addComponent<Drifter>();
    engine.runFrame(0.02); // starts every component
    for (auto _ : state) engine.runFrame(0.02);
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_FrameWith10kUpdatingObjects)->Unit(benchmark::kMicrosecond);

// Target: at most 5 us a raise.
void BM_RaiseTo100Handlers(benchmark::State& state) {
    engine::Event<int> caught;
    std::vector<engine::Subscription> subscriptions;
    long long total = 0;
    for (int i = 0; i < 100; ++i) subscriptions.push_back(caught.subscribe([&total](int gold) { total += gold; }));
    for (auto _ : state) {
        caught.raise(1);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_RaiseTo100Handlers)->Unit(benchmark::kMicrosecond);

engine::Routine waitAFrame() { co_await engine::next_frame(); }

// Target: at most 5 ms for 10,000 routines, started, resumed and finished.
void BM_StartAndFinish10kRoutines(benchmark::State& state) {
    engine::Engine engine;
    auto* owner = engine.world().create("Spawner")->addComponent<engine::Component>();
    engine.runFrame(0.02);
    for (auto _ : state) {
        for (int i = 0; i < 10'000; ++i) owner->startRoutine(waitAFrame());
        engine.runFrame(0.02);
    }
    if (engine.routines().runningCount() != 0) state.SkipWithError("routines left running");
}
BENCHMARK(BM_StartAndFinish10kRoutines)->Unit(benchmark::kMillisecond);

} // namespace
