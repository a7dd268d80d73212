// The item pictures: handing the whole shipped catalog to the interface atlas (what start-up
// pays; each picture is drawn on its first look-up), drawing all of them, and one of each painter.
#include "engine/ui/SpriteAtlas.h"
#include "game/equipment/EquipmentCatalog.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/PassportFiles.h"
#include "game/icons/ItemIcons.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const game::EquipmentCatalog& Catalog() {
    static const game::EquipmentCatalog catalog = [] {
        game::SetContentRoot(DEEPLINE_CONTENT_DIR);
        game::EquipmentCatalog loaded;
        loaded.LoadFromFolder(game::EquipmentCatalog::DefaultFolder());
        return loaded;
    }();
    return catalog;
}

void CatalogIcons(benchmark::State& state, bool drawAll) {
    for (auto _ : state) {
        state.PauseTiming();
        auto atlas = std::make_unique<engine::ui::SpriteAtlas>();
        state.ResumeTiming();
        game::AddItemIcons(*atlas, Catalog());
        if (drawAll) {
            for (const auto& kind : Catalog().eqRes) benchmark::DoNotOptimize(atlas->find(kind->icon));
        }
    }
    state.counters["icons"] = static_cast<double>(Catalog().eqRes.size());
}
BENCHMARK_CAPTURE(CatalogIcons, startUp, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CatalogIcons, allDrawn, true)->Unit(benchmark::kMillisecond);

// One picture of each kind of painter: a fish, a speargun, a lake.
void BM_OneIcon(benchmark::State& state) {
    static const char* const kNames[] = {"Shark", "Speargun8", "Location7"};
    const char* name = kNames[state.range(0)];
    const auto kind = Catalog().Find(*game::EquipmentTypeFromName(name));
    for (auto _ : state) benchmark::DoNotOptimize(game::icons::DrawItemIcon(*kind));
    state.SetLabel(name);
}
BENCHMARK(BM_OneIcon)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
