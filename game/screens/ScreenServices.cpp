/*
 * Looks up the running game's singletons for the screens and turns a missing one into a null, an
 * empty list or the plain key. Nothing is cached: each call asks the singleton again, so a result
 * reflects the moment of the call. The item and catalog helpers build on each other, CatalogOf on
 * Catalog, and Holds and HoldsKind on PlayerItems.
 */
#include "game/screens/ScreenServices.h"

#include "game/equipment/EquipmentSystem.h"
#include "game/equipment/LoaderEquipment.h"
#include "game/flow/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/progress/PlayerInfo.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/FAnalytics.h"
#include "game/services/PlatformSDKs.h"
#include "game/ui/PopupManager.h"

#include <algorithm>
#include <cstdio>

namespace game::screens {

PlayerInfo* Record() {
    const PlatformSDKs* platform = PlatformSDKs::Instance();
    return platform ? platform->PlayerInfo.get() : nullptr;
}

EquipmentControllerExtensions* Inventory() {
    const EquipmentSystem* system = EquipmentSystem::Instance();
    return system ? system->equipmentControllerExt.get() : nullptr;
}

// Returns a copy, so callers may erase from or reorder the list without touching the loaded
// catalog.
std::vector<Descriptor> Catalog() {
    const EquipmentSystem* system = EquipmentSystem::Instance();
    if (!system || !system->loaderEquipment) return {};
    return system->loaderEquipment->catalog.eqRes;
}

std::vector<Descriptor> CatalogOf(EquipmentCategory category) {
    std::vector<Descriptor> kinds = Catalog();
    // Empty entries go out together with the other categories, so callers may dereference every
    // element of the result.
    std::erase_if(kinds, [category](const Descriptor& kind) { return !kind || kind->equipmentCategory != category; });
    return kinds;
}

Items PlayerItems() {
    const EquipmentControllerExtensions* inventory = Inventory();
    return inventory ? inventory->GetAllPlayerEquipments() : Items{};
}

// Compares the item itself, where HoldsKind compares only the type; a null item answers false
// before the search result is looked at.
bool Holds(const Item& item) {
    const Items held = PlayerItems();
    return item && std::find(held.begin(), held.end(), item) != held.end();
}

bool HoldsKind(EquipmentType kind) {
    const Items held = PlayerItems();
    return std::any_of(held.begin(), held.end(), [kind](const Item& item) { return item && item->equipmentType == kind; });
}

// Without a localization manager the key itself is the text, so a label is never left blank for
// that reason.
std::string Localized(const std::string& key) {
    const LocalizationManager* localization = LocalizationManager::Instance();
    return localization ? localization->GetLocalizedValue(key) : key;
}

void Log(std::string_view event, bool onlyFirstTime) {
    if (FAnalytics* analytics = FAnalytics::Instance()) analytics->LogEvent(event, AnalyticsEvents::kNoParameter, 0, onlyFirstTime);
}

void LogCount(std::string_view event, int count) {
    if (FAnalytics* analytics = FAnalytics::Instance()) analytics->LogEvent(event, AnalyticsEvents::kCount, count, false);
}

void LogText(std::string_view event) {
    // The empty string_view makes this a text value; a 0, as in Log, would be passed as a number.
    if (FAnalytics* analytics = FAnalytics::Instance()) analytics->LogEvent(event, AnalyticsEvents::kNoParameter, std::string_view{}, false);
}

UIView* Views() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->UiView.get() : nullptr;
}

void ShowNotEnoughCoins() {
    const GameManager* manager = GameManager::Instance();
    if (!manager || !manager->popupManager) return;
    manager->popupManager->Add(PopupManager::Build(PopupType::Simple)
                                   .AddTitle(Localized("Not enough coins"))
                                   .AddBody(Localized("Catch fish"))
                                   .AddButton(Localized("Close"), {}));
}

// 2.50 gives "2.5" and 12 gives "12", while 12345678 no longer fits seven digits and gives
// "1.234568e+07". The longest result is well within the 32 bytes.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

} // namespace game::screens
