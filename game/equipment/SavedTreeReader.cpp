/*
 * Rebuilds items from saved entries by cloning the catalog descriptor of each entry's kind and
 * laying the saved state over it. Decoded entries and JSON texts both end in TakeEntry, which
 * filters, looks up and appends to the one result passed along. A text is tried as a whole tree
 * first, and taken apart as plain JSON only when that fails.
 */
#include "game/equipment/SavedTreeReader.h"

#include "engine/store/JsonValue.h"
#include "engine/store/RecordTable.h"
#include "game/equipment/EquipPassStruct.h"
#include "game/equipment/EquipmentCatalog.h"

namespace game {
namespace {

void TakeEntry(const EquipmentPassSer& entry, std::size_t index, const EquipmentCatalog& catalog,
               SceneNames currentScene, SavedTreeRead& out) {
    const std::string where = "saved item " + std::to_string(index);
    // This test comes before the catalog lookup, so an entry left in another level is skipped
    // silently even if its kind is unknown.
    if (!entry.isPlayerOwn && entry.scene != currentScene) return;
    const auto kind = EquipmentTypeFromNumber(entry.equipmentType);
    const EquipmentCatalog::Descriptor descriptor = kind ? catalog.Find(*kind) : nullptr;
    if (!descriptor) {
        out.dropped.push_back(where + " " + entry.eqSer.id + " has a kind the catalog lacks (" +
                              std::to_string(entry.equipmentType) + ")");
        return;
    }
    // The clone keeps the catalog's shared descriptor unchanged when the saved state replaces
    // eqSer below.
    std::shared_ptr<EquipmentPassport1> item = descriptor->Clone();
    item->eqSer = entry.eqSer;
    // The diver is always a root.
    if (item->equipmentType == EquipmentType::Person) item->eqSer.parentStr.clear();
    out.items.push_back(std::move(item));
}

// The index is the entry's place in its own text, so the numbers in the dropped lines start again
// at 0 for each text.
void ReadEntry(const nlohmann::ordered_json& json, std::size_t index, const EquipmentCatalog& catalog,
               SceneNames currentScene, SavedTreeRead& out) {
    EquipmentPassSer entry;
    if (const engine::ReadResult read = engine::fromJson(json, entry); !read.ok()) {
        out.dropped.push_back("saved item " + std::to_string(index) + " is unreadable (" + read.error + ")");
        return;
    }
    TakeEntry(entry, index, catalog, currentScene, out);
}

void ReadText(std::string_view text, const EquipmentCatalog& catalog, SceneNames currentScene, SavedTreeRead& out) {
    if (text.empty()) return;
    // A tree as the game writes it reads straight into its entries; one that reads any other
    // way (hand-edited, damaged) goes through its JSON value, entry by entry.
    if (EquipPassStruct tree; engine::readRecordText(text, tree)) {
        for (std::size_t i = 0; i < tree.objects.size(); ++i) TakeEntry(tree.objects[i], i, catalog, currentScene, out);
        return;
    }
    nlohmann::ordered_json json;
    if (const engine::ReadResult parsed = engine::JsonValue::parse(text, json); !parsed.ok()) {
        out.dropped.push_back("the saved equipment tree is unreadable (" + parsed.error + ")");
        return;
    }
    if (!json.is_object()) {
        out.dropped.push_back("the saved equipment tree is not a JSON object");
        return;
    }
    const auto found = json.find("objects");
    // A missing or null list counts as an empty tree and leaves no dropped line.
    if (found == json.end() || found->is_null()) return;
    const auto& objects = *found;
    if (!objects.is_array()) {
        out.dropped.push_back("the saved equipment tree's objects are not a list");
        return;
    }
    for (std::size_t i = 0; i < objects.size(); ++i) ReadEntry(objects[i], i, catalog, currentScene, out);
}

} // namespace

SavedTreeRead ReadSavedEntries(const std::vector<EquipmentPassSer>& entries, const EquipmentCatalog& catalog,
                               SceneNames currentScene) {
    SavedTreeRead out;
    for (std::size_t i = 0; i < entries.size(); ++i) TakeEntry(entries[i], i, catalog, currentScene, out);
    return out;
}

SavedTreeRead ReadSavedTrees(const std::vector<std::string_view>& texts, const EquipmentCatalog& catalog,
                             SceneNames currentScene) {
    SavedTreeRead out;
    // Results pile up in text order, and an id present in two texts yields two items.
    for (std::string_view text : texts) ReadText(text, catalog, currentScene, out);
    return out;
}

} // namespace game
