// The saved equipment tree reader over the real catalog: any text gives items or dropped
// lines, never a crash.
#include "game/equipment/EquipmentCatalog.h"
#include "game/equipment/SavedTreeReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const game::EquipmentCatalog catalog = [] {
        game::EquipmentCatalog loaded;
        if (!loaded.LoadFromFolder(std::filesystem::path(DEEPLINE_CONTENT_DIR) / "Passports").empty()) std::abort();
        return loaded;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::SavedTreeRead read = game::ReadSavedTrees({text}, catalog, game::SceneNames::Level1);
    for (const auto& item : read.items) {
        if (!item) std::abort();
    }
    return 0;
}
