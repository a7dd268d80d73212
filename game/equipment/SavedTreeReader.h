#pragma once

#include "game/flow/SceneNames.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class EquipmentCatalog;
struct EquipmentPassSer;
struct EquipmentPassport1;

struct SavedTreeRead {
    // Copies of the catalog descriptors carrying the saved states, in saved order.
    std::vector<std::shared_ptr<EquipmentPassport1>> items;
    // One line for each entry (or whole text) that could not be taken, saying why.
    std::vector<std::string> dropped;
};

// Turns saved equipment trees back into live items: the entries of each text in turn that
// are the player's own or were saved in `currentScene`. An entry that cannot be read or names
// a kind the catalog lacks is dropped on its own; the rest of the text still loads.
SavedTreeRead ReadSavedTrees(const std::vector<std::string_view>& texts, const EquipmentCatalog& catalog,
                             SceneNames currentScene);
// The same for entries already decoded (the ones this process wrote itself).
SavedTreeRead ReadSavedEntries(const std::vector<EquipmentPassSer>& entries, const EquipmentCatalog& catalog,
                               SceneNames currentScene);

} // namespace game
