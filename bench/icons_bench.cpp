// Drawing the item pictures of the whole shipped catalog into the interface atlas, as the
// game does once at start-up.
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

void BM_AllCatalogIcons(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto atlas = std::make_unique<engine::ui::SpriteAtlas>();
        state.ResumeTiming();
        game::AddItemIcons(*atlas, Catalog());
        benchmark::DoNotOptimize(atlas->find("Icons/Shark"));
    }
    state.counters["icons"] = static_cast<double>(Catalog().eqRes.size());
}
BENCHMARK(BM_AllCatalogIcons)->Unit(benchmark::kMillisecond);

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
