/*
 * Charges the item in the diver's hand for each catch and removes it once its durability falls
 * below zero. A catch enters at GetFish, UpdateEquipWear looks up the held item through
 * GameManager, and UpdateEquipHealth subtracts the fish's price and may start the BrokeEquip
 * routine. That routine spreads the removal over two frame ends, with the popup and any gold
 * top-up coming first. Singletons are looked up at each use and a missing one skips its step.
 */
#include "game/equipment/BrokeEquipment.h"

#include "engine/core/Log.h"
#include "game/equipment/EquipmentCatalog.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/equipment/LoaderEquipment.h"
#include "game/flow/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/Saturating.h"
#include "game/services/PlatformSDKs.h"
#include "game/sound/SoundManager.h"
#include "game/ui/PopupManager.h"
#include "game/views/UIView.h"

#include <algorithm>

namespace game {

namespace {

// Without a LocalizationManager the key itself is shown, which still reads well because the popup
// keys are the English sentences.
std::string LocalizedText(const char* key) {
    const LocalizationManager* tables = LocalizationManager::Instance();
    return tables ? tables->GetLocalizedValue(key) : std::string(key);
}

// Whether the item is one of the catalog's own descriptors (the bare hand is one): those are
// shared by every item of their kind and never wear.
bool IsCatalogDescriptor(const EquipmentPassport1& item) {
    // Compares addresses, not kinds: a separate item of the same kind as a descriptor is not
    // matched and does wear. With no catalog loaded the answer is false.
    const EquipmentSystem* system = EquipmentSystem::Instance();
    if (!system || !system->loaderEquipment) return false;
    const auto& catalog = system->loaderEquipment->catalog.eqRes;
    return std::any_of(catalog.begin(), catalog.end(), [&item](const auto& descriptor) { return descriptor.get() == &item; });
}

// Opens the equipment shop when the game has one; otherwise the popup just closes.
void OpenShop() {
    // Runs when the popup's button is pressed, possibly much later than ShowPopup, so the manager
    // and the view are looked up here instead of being captured.
    GameManager* manager = GameManager::Instance();
    UIView* views = manager ? manager->UiView.get() : nullptr;
    if (views && views->Find(EquipViewTypes::Shop)) views->ShowView(EquipViewTypes::Shop);
}

} // namespace

void BrokeEquipment::Listen(CatchEvent& catches) {
    listenWhileEnabled(catches, [this](const Item& diver, const Item& fish, int experience) { GetFish(diver, fish, experience); });
}

void BrokeEquipment::GetFish(const Item& /*diver*/, const Item& fish, int /*experience*/) { UpdateEquipWear(fish); }

void BrokeEquipment::UpdateEquipWear(const Item& fish) {
    if (const GameManager* manager = GameManager::Instance()) UpdateEquipHealth(manager->DiverHeldItem(), fish);
}

void BrokeEquipment::UpdateEquipHealth(const Item& item, const Item& fish) {
    if (!item || !fish || fish->isEnemy) return;
    // Changing a shared descriptor would alter the starting values of its whole kind, so these
    // items leave before the subtraction.
    if (item->equipmentType == EquipmentType::Hand || IsCatalogDescriptor(*item)) return;
    // The price is widened to 64 bits before the minus sign, so negating it cannot overflow. With
    // 10 points left, a fish worth 10 leaves 0 and the item survives; one worth 11 leaves -1 and
    // it breaks.
    item->eqSer.healthAmount = SaturatingAdd(item->eqSer.healthAmount, -static_cast<std::int64_t>(fish->goldPrice));
    // Saved with the catch: the store writes both at the end of this frame.
    EquipmentControllerExtensions::onEquipmentChange.raise(item);
    if (item->eqSer.healthAmount < 0) startRoutine(BrokeEquip(item));
}

// The item is taken by value on purpose: the coroutine keeps its own shared pointer, so the item
// stays alive across both waits even if its other owners let go.
engine::Routine BrokeEquipment::BrokeEquip(Item item) {
    if (item->equipmentCategory == EquipmentCategory::Arrows) {
        ShowPopup("The arrow broke", "Buy a new harpoon arrow to continue your hunt");
    } else {
        // An arrow skips this branch: it is not put off the hand here and brings no top-up, only
        // its own popup.
        if (GameManager* manager = GameManager::Instance()) manager->PutOffDiverItem(item);
        if (item->equipmentCategory == EquipmentCategory::Spearguns) {
            GetBalance();
            ShowPopup("The harpoon is broken", "Buy a new harpoon to continue your hunt");
        }
    }
    // The manager is fetched again after the wait, since a pointer from before it may no longer be
    // valid.
    co_await engine::end_of_frame();
    // Only a broken speargun takes the model out of the hand: the one held may be another.
    GameManager* manager = GameManager::Instance();
    if (manager && item->equipmentCategory == EquipmentCategory::Spearguns) manager->DestroyDiverHarpoon();
    co_await engine::end_of_frame();
    EquipmentSystem* system = EquipmentSystem::Instance();
    // The item leaves the equipment tree last, a frame end after the model, so the earlier steps
    // still work on an item that is in place.
    if (system && system->equipmentControllerExt) system->equipmentControllerExt->DestroyItem(item);
}

void BrokeEquipment::ShowPopup(const std::string& title, const std::string& body) {
    GameManager* manager = GameManager::Instance();
    if (manager && manager->popupManager) {
        manager->popupManager->Add(PopupManager::Build(PopupType::Simple)
                                       .AddTitle(LocalizedText(title.c_str()))
                                       .AddBody(LocalizedText(body.c_str()))
                                       .AddButton(LocalizedText("Buy"), OpenShop));
    }
    // Stands outside the check above, so the sound plays even when there is no popup manager.
    SoundManager::PlaySound(SoundsTitles::harpoonBroken);
}

void BrokeEquipment::GetBalance() {
    EquipmentSystem* system = EquipmentSystem::Instance();
    PlatformSDKs* platform = PlatformSDKs::Instance();
    PlayerInfo* record = platform ? platform->PlayerInfo.get() : nullptr;
    // Each of these is needed to compare or pay; if one is missing, the gold stays as it is.
    if (!system || !system->equipmentControllerExt || !system->loaderEquipment || !record) return;
    std::int64_t fishValue = 0;
    for (const Item& owned : system->equipmentControllerExt->GetAllPlayerEquipments()) {
        if (owned && owned->equipmentCategory == EquipmentCategory::Fishes) fishValue += owned->goldPrice;
    }
    engine::Log::debug("playersFish " + std::to_string(fishValue));
    const auto& catalog = system->loaderEquipment->catalog.eqRes;
    // Takes the first speargun in catalog order; its price decides both the test and the grant.
    const auto cheapest = std::find_if(catalog.begin(), catalog.end(),
                                       [](const auto& descriptor) { return descriptor && descriptor->equipmentCategory == EquipmentCategory::Spearguns; });
    if (cheapest == catalog.end()) {
        engine::Log::warning("BrokeEquipment: the catalog has no speargun, so a broken one is not paid for");
        return;
    }
    const std::int32_t price = (*cheapest)->goldPrice;
    const std::int64_t balance = fishValue + record->Gold();
    engine::Log::debug("playersFish + silver " + std::to_string(balance) + " haproonPrice " + std::to_string(price));
    // Gold is set, not added to, and the fish stay with the player. With a price of 100, fish
    // worth 30 and 20 gold, the balance of 50 is too low and gold becomes 105; a balance of
    // exactly 100 changes nothing.
    if (balance < price) record->SetGold(SaturatingAdd(price, kTopUpMargin));
}

} // namespace game
