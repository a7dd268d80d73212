#pragma once

#include "game/equipment/EquipmentPassport1.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game {

// Every kind's descriptor, in load order. A kind's descriptor is the first with that kind.
class EquipmentCatalog {
public:
    using Descriptor = std::shared_ptr<const EquipmentPassport1>;

    std::vector<Descriptor> eqRes;

    Descriptor Find(EquipmentType kind) const;

    // Appends every descriptor of the folder ("Passports" under the content root) in file
    // name order. A file that cannot be read or parsed, or that names another kind than its
    // file name, is left out; the returned lines say which and why.
    std::vector<std::string> LoadFromFolder(const std::filesystem::path& folder);
    static std::filesystem::path DefaultFolder();
};

} // namespace game
