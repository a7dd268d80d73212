// The preference store's file reader: any bytes load or are set aside, and what loads reads
// back, in the form the store saves, as the same entries. Files are written without the
// store's syncs, which would dominate the run.
#include "engine/store/PreferenceStore.h"
#include "engine/store/JsonValue.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "deepline-fuzz-store-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = Folder() / "prefs.json";
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::PreferenceStore store(file);
    const engine::LoadResult result = store.load();
    if (result.status == engine::LoadStatus::Loaded || result.status == engine::LoadStatus::Salvaged) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << engine::JsonValue::dump(store.toJson(), 2);
        engine::PreferenceStore again(file);
        if (again.load().status != engine::LoadStatus::Loaded || again.toJson() != store.toJson()) std::abort();
    }
    return 0;
}
