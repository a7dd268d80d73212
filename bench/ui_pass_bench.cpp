#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/ui/UiPass.h"
#include "engine/ui/DemoCanvas.h"
#include "engine/ui/UiModule.h"

#include <benchmark/benchmark.h>

namespace {

// Handing the laid-out demo canvas (every control, six languages) to the renderer's overlay:
// the per-frame cost of drawing the interface on top of its own layout, GPU excluded.
void BM_DemoCanvasIntoTheOverlay(benchmark::State& state) {
    engine::Engine engine;
    engine::ui::UiModule ui(engine, DEEPLINE_CONTENT_DIR);
    engine::render::Renderer renderer(engine);
    engine::render::UiPass pass(renderer, ui);
    ui.setScreen({1920, 1080});
    engine::ui::buildDemoCanvas(engine.world());
    engine.runFrame(0.02);
    engine::render::QuadBatch overlay;
    for (auto _ : state) {
        overlay.clear();
        pass.addTo(overlay, renderer.lastFrame());
        benchmark::DoNotOptimize(overlay.vertices().data());
    }
    state.counters["drawCalls"] = static_cast<double>(overlay.runs().size());
    state.counters["triangles"] = static_cast<double>(overlay.vertices().size() / 3);
}
BENCHMARK(BM_DemoCanvasIntoTheOverlay);

} // namespace
