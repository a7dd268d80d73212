/*
 * Matches the screen's prepared rows with the catalog's locations and offers quick travel. Init
 * collects the rows in name order, and Show must run after it, pairing them with the locations
 * sorted by id. GoTo reads the state those rows were given, picks one and calls it as a press
 * would.
 */
#include "game/screens/LakesUI.h"

#include "engine/core/Log.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/progress/PlayerInfo.h"
#include "game/screens/LakesItemUI.h"
#include "game/screens/ScreenServices.h"
#include "game/views/UIView.h"

#include <algorithm>
#include <string>

namespace game {

// With 100 gold and available rows priced 100 and 80, the second is chosen, as the price must be
// strictly below the gold. If none qualifies the result is 0, whether or not that row is
// available.
int LakesUI::QuickTravelIndex(const std::vector<Choice>& rows, int gold) {
    if (rows.empty()) return -1;
    const auto it = std::find_if(rows.begin(), rows.end(), [gold](const Choice& row) { return row.available && row.goldPrice < gold; });
    return it != rows.end() ? static_cast<int>(it - rows.begin()) : 0;
}

void LakesUI::Init(UIView& uiView) {
    _uiView = &uiView;
    lakeItems.clear();
    if (!container) return;
    std::vector<engine::Object*> rows = container->children();
    // Show pairs rows and locations by position, so the row order has to be fixed by name and not
    // left to the order of the children.
    std::stable_sort(rows.begin(), rows.end(), [](const engine::Object* a, const engine::Object* b) { return a->name() < b->name(); });
    for (engine::Object* row : rows) {
        if (auto* item = row->getComponent<LakesItemUI>()) lakeItems.emplace_back(item);
    }
}

void LakesUI::Show() {
    if (content) content->setActive(true);
    std::vector<screens::Descriptor> locations = screens::CatalogOf(EquipmentCategory::Locations);
    std::stable_sort(locations.begin(), locations.end(),
                     [](const screens::Descriptor& a, const screens::Descriptor& b) { return a->locationId < b->locationId; });
    if (locations.size() != lakeItems.size()) {
        engine::Log::warning("lakes screen: " + std::to_string(lakeItems.size()) + " rows for " + std::to_string(locations.size()) +
                             " locations; the rows left over are hidden");
    }
    for (std::size_t i = 0; i < lakeItems.size(); ++i) {
        LakesItemUI* row = lakeItems[i].get();
        if (!row) continue;
        // A surplus row is switched off, and GoTo skips it by that same flag even if it still
        // holds an earlier descriptor.
        row->object().setActive(i < locations.size());
        if (i < locations.size()) row->Init(locations[i], *this);
    }
}

void LakesUI::Hide() {
    if (content) content->setActive(false);
}

void LakesUI::Close() {
    if (_uiView) _uiView->HideView(EquipViewTypes::Lakes);
}

void LakesUI::GoTo() {
    std::vector<Choice> rows;
    // Kept parallel to rows: both grow together, so the chosen index is valid in either, although
    // skipped items make it differ from the index in lakeItems.
    std::vector<LakesItemUI*> shown;
    for (const auto& item : lakeItems) {
        if (!item || !item->_passport1 || !item->object().activeSelf()) continue;
        rows.push_back({item->isAvailiable, item->_passport1->goldPrice});
        shown.push_back(item.get());
    }
    const PlayerInfo* record = screens::Record();
    const int chosen = QuickTravelIndex(rows, record ? record->Gold() : 0);
    if (chosen < 0) return;
    LakesItemUI* row = shown[static_cast<std::size_t>(chosen)];
    engine::Log::debug("quick travel to location " + std::to_string(row->_passport1->locationId));
    row->Call();
}

} // namespace game
