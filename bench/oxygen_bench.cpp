// The diver's air model for one frame, headless: the clock, the warnings, the bubbles and the
// HUD bar and percentage, under water and at the surface.
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerParams.h"

#include <benchmark/benchmark.h>

namespace {

void AirFrame(benchmark::State& state, bool underwater) {
    engine::Engine engine;
    engine::World& world = engine.world();
    auto* manager = world.create("GameManager")->addComponent<game::GameManager>();
    engine::Object* diver = world.create("Player");
    manager->player = diver;
    manager->playersParams = diver->addComponent<game::PlayerParams>();
    auto* health = diver->addComponent<game::PlayerHealth>();
    manager->playerHealth = health;
    health->progress = world.create("Oxygen Fill")->addComponent<engine::ui::Image>();
    health->oxygenValueTxt = world.create("Oxygen Text")->addComponent<engine::ui::Text>();
    health->onStart();
    health->IsUpperWater(!underwater);
    engine.runFrame(0.02);
    // The clock stands still between the calls: the air stays at 100 s, above every warning, so
    // each frame looks at all three and none fires.
    health->SetAirLeft(100);
    for (auto _ : state) {
        health->update();
        benchmark::DoNotOptimize(health->UpTimeWater);
    }
}

void BM_AirFrameUnderWater(benchmark::State& state) { AirFrame(state, true); }
void BM_AirFrameAtTheSurface(benchmark::State& state) { AirFrame(state, false); }
BENCHMARK(BM_AirFrameUnderWater)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_AirFrameAtTheSurface)->Unit(benchmark::kNanosecond);

} // namespace
