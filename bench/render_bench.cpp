// CPU side of the renderer: preparing one frame of the start-up lake (about 300 instanced
// decorations, the terrain, water, boat and bubbles) and of 300 plain instanced objects.
// The counters report the draw calls and triangles such a frame sends to the GPU.

#include "engine/core/Engine.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/world/LakeScenery.h"
#include "game/world/TerrainRearranger.h"

#include <benchmark/benchmark.h>

namespace {

void reportFrame(benchmark::State& state, const engine::render::Renderer& renderer) {
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    state.counters["instances"] = renderer.stats().instances;
}

void BM_PrepareLakeFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::render::Renderer renderer(engine);
    {
        engine::World::BuildScope scope(engine.world(), engine.world().openScene("Initial"));
        game::BuildLakeScenery(engine.world());
    }
    engine.world().findComponent<game::TerrainRearranger>(true)->Init(0);
    engine.runFrame(1.0 / 60);
    for (auto _ : state) renderer.renderFrame();
    reportFrame(state, renderer);
}
BENCHMARK(BM_PrepareLakeFrame)->Unit(benchmark::kMicrosecond);

void BM_Prepare300Instances(benchmark::State& state) {
    engine::Engine engine;
    engine::render::Renderer renderer(engine);
    engine.world().create("Camera")->addComponent<engine::render::Camera>();
    const auto rock = engine::render::MeshKit::sphere(1, 7, 5);
    const auto material = engine::render::makeMaterial("Standard");
    for (int i = 0; i < 300; ++i) {
        engine::Object* o = engine.world().create("Rock");
        o->transform().setPosition({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
        o->addComponent<engine::render::MeshRenderer>(rock, material);
    }
    for (auto _ : state) renderer.renderFrame();
    reportFrame(state, renderer);
}
BENCHMARK(BM_Prepare300Instances)->Unit(benchmark::kMicrosecond);

} // namespace
