#include "engine/localization/StringTableService.h"
#include "engine/store/JsonValue.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/RecordTable.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/PlayerInfoSave.h"
#include "game/progress/TutorialDataListBinder.h"
#include "game/progress/tutorial/Tutorial.h"
#include "game/progress/tutorial/TutorialOnEquipChange.h"
#include "game/services/PlatformSDKs.h"
#include "tools/tasks/TasksWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// A player record carrying an equipment tree of 300 items as its embedded JSON text, the
// way the equipment save stores it.
game::PlayerInfoSave RecordWithEquipmentTree() {
    std::string tree = R"({"containers":[)";
    for (int i = 0; i < 300; ++i) {
        if (i > 0) tree += ',';
        tree += R"({"id":"0f8fad5b-d9cb-469f-a165-)" + std::to_string(100000000000 + i) +
                R"(","parentId":"4c1d2a7e-0000-4000-8000-000000000001","equipmentType":)" + std::to_string(28 + i % 60) +
                R"(,"state":1,"amount":)" + std::to_string(1 + i % 5) + R"(,"wear":0.75,"weight":3.25})";
    }
    tree += "]}";
    game::PlayerInfoSave record;
    record.Gold = 12345;
    record.Experience = 4321;
    record.PlayersData = tree;
    record.PlayersRating = R"({"players":[{"equipmentType":7,"rating":1200},{"equipmentType":45,"rating":900}]})";
    record.TutorialStepsList = {"Catch 3 fish", "Sell the catch", "Buy a speargun"};
    return record;
}

std::filesystem::path BenchFolder() {
    const auto folder = std::filesystem::temp_directory_path() / ("deepline-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

// Target, with the write below: at most 1 ms for a save.
void BM_RecordSerialize(benchmark::State& state) {
    const game::PlayerInfoSave record = RecordWithEquipmentTree();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = engine::toJsonText(record);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RecordSerialize)->Unit(benchmark::kMicrosecond);

// The store's part of a save: replace the entry, then write the file atomically (temporary
// file, sync, rename, folder sync).
void BM_RecordStoreWrite(benchmark::State& state) {
    const auto folder = BenchFolder();
    engine::PreferenceStore store(folder / "prefs.json");
    const std::string text = engine::toJsonText(RecordWithEquipmentTree());
    for (auto _ : state) {
        store.setString("PLAYER_DATA", text);
        benchmark::DoNotOptimize(store.save());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecordStoreWrite)->Unit(benchmark::kMicrosecond);

// The CPU part of the store write above: the whole store as its file text.
void BM_RecordStoreEncode(benchmark::State& state) {
    engine::PreferenceStore store("never-written.json");
    store.setString("PLAYER_DATA", engine::toJsonText(RecordWithEquipmentTree()));
    for (auto _ : state) benchmark::DoNotOptimize(engine::JsonValue::dump(store.toJson(), 2));
}
BENCHMARK(BM_RecordStoreEncode)->Unit(benchmark::kMicrosecond);

// Target: at most 200 ns a lookup, as the game asks: any case, placeholders resolved.
void BM_LocalizedKeyLookup(benchmark::State& state) {
    engine::StringTableService service(std::filesystem::path(DEEPLINE_CONTENT_DIR) / "localization");
    service.initialize()->poll();
    service.selectLocale("Russian (ru)");
    const auto load = service.loadTable("Localization Table");
    load->poll();
    const auto table = load->table();
    if (!table) {
        state.SkipWithError(("string table not loaded: " + load->error()).c_str());
        return;
    }
    const char* keys[] = {"Not enough coins", "CLOSE", "Speargun2_desc", "380"};
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string* text = table->find(keys[i++ % 4]);
        benchmark::DoNotOptimize(service.resolve(text ? *text : std::string()));
    }
}
BENCHMARK(BM_LocalizedKeyLookup);

std::vector<std::uint8_t> ShippedTasks() {
    const engine::Resources built(DEEPLINE_BUILT_CONTENT_DIR);
    return built.readBytes("tasks").value_or(std::vector<std::uint8_t>{});
}

// Target: at most 0.2 ms, at every level load.
void BM_ReadShippedTasks(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = ShippedTasks();
    std::size_t tasks = 0;
    for (auto _ : state) {
        const game::TutorialDataListRead read = game::ReadTutorialDataList(bytes);
        tasks = read.list.TutorialTask.size();
        benchmark::DoNotOptimize(read.list.TutorialTask.data());
    }
    state.counters["tasks"] = static_cast<double>(tasks);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadShippedTasks)->Unit(benchmark::kMicrosecond);

// Target: at most 20 ms for 10,000 tasks, growing linearly.
void BM_ReadTaskList(benchmark::State& state) {
    tools::PackedTaskList tasks(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        tasks[i] = {"Shoot " + std::to_string(i) + " fish", static_cast<std::int32_t>(i), 10, std::nullopt, "Fishes"};
    }
    const std::vector<std::uint8_t> bytes = tools::WriteTasks(tasks);
    for (auto _ : state) {
        const game::TutorialDataListRead read = game::ReadTutorialDataList(bytes);
        benchmark::DoNotOptimize(read.list.TutorialTask.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadTaskList)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Target: at most 5 us to count one catch against the shipped list, the record's saving left
// out (it is the record's own cost).
void BM_CountCatch(benchmark::State& state) {
    engine::Engine engine;
    auto* platform = engine.world().create("PlatformSDKs")->addComponent<game::PlatformSDKs>();
    platform->PlayerInfo = std::make_unique<game::PlayerInfo>();
    engine::Object* object = engine.world().create("Tutorial");
    auto* tutorial = object->addComponent<game::Tutorial>();
    auto* counter = object->addComponent<game::TutorialOnEquipChange>();
    tutorial->companion = counter;
    tutorial->loadTasks = [] { return std::optional(ShippedTasks()); };
    tutorial->onStart();
    const game::TutorialItem carp{"Carp", "Fishes"};
    for (auto _ : state) counter->GetFish(carp);
    state.counters["tasks"] = static_cast<double>(tutorial->TutorialDataList.TutorialTask.size());
}
BENCHMARK(BM_CountCatch)->Unit(benchmark::kMicrosecond);

} // namespace
