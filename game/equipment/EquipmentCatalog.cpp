/*
 * Fills the list of kind descriptors from passport files and looks them up by kind. A bad file
 * costs only its own descriptor: the problem is noted and loading goes on with the next.
 */
#include "game/equipment/EquipmentCatalog.h"

#include "engine/store/RecordTable.h"
#include "game/equipment/PassportFiles.h"

#include <algorithm>

namespace game {

EquipmentCatalog::Descriptor EquipmentCatalog::Find(EquipmentType kind) const {
    // Each entry is dereferenced unchecked, so eqRes must hold no null pointer.
    const auto found = std::ranges::find(eqRes, kind, [](const Descriptor& d) { return d->equipmentType; });
    return found == eqRes.end() ? nullptr : *found;
}

std::vector<std::string> EquipmentCatalog::LoadFromFolder(const std::filesystem::path& folder) {
    std::vector<std::string> problems;
    for (const PassportFile& file : ReadPassportFiles(folder)) {
        if (!file.error.empty()) {
            problems.push_back(file.error);
            continue;
        }
        auto descriptor = std::make_shared<EquipmentPassport1>();
        if (const engine::ReadResult result = engine::fromJsonText(file.text, *descriptor); !result.ok()) {
            problems.push_back(file.name + ": " + result.error);
            continue;
        }
        // Checked after parsing, since the kind comes from the text itself; a file copied under a
        // new name without editing its kind is rejected here.
        if (EquipmentTypeName(descriptor->equipmentType) != file.name) {
            problems.push_back(file.name + ": equipmentType " +
                               std::to_string(static_cast<int>(descriptor->equipmentType)) +
                               " does not match the file name");
            continue;
        }
        // Nothing is replaced: loading a folder twice leaves doubles, and Find keeps answering
        // with the first.
        eqRes.push_back(std::move(descriptor));
    }
    return problems;
}

std::filesystem::path EquipmentCatalog::DefaultFolder() { return ContentRoot() / "Passports"; }

} // namespace game
