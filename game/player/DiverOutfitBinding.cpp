/*
 * Two events lead to the same full refresh, which stops early until the catalog has loaded. It
 * then initialises whichever bound components still need it and dresses each figure from the
 * player's equipment list. Repeating it is fine, because isInit guards each Init and the clothes
 * are worked out anew from the item states.
 */
#include "game/player/DiverOutfitBinding.h"

#include "engine/anim/Animator.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/equipment/LoaderEquipment.h"
#include "game/player/ClothesController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerTrigger.h"
#include "game/player/PlayersAreaComponent.h"
#include "game/screens/ShopsItemUI.h"

#include <algorithm>

namespace game {

void DiverOutfitBinding::awake() {
    listenWhileEnabled(EquipmentSystem::onLoadMainAssets, [this] { Refresh(); });
    listenWhileEnabled(ShopsItemUI::ReloadParams, [this] { Refresh(); });
}

void DiverOutfitBinding::Refresh() {
    const EquipmentSystem* system = EquipmentSystem::Instance();
    // Nothing is initialised on this early return, so a later event starts from the same point.
    if (!system || !system->loaderEquipment || !system->loaderEquipment->isLoaded1) return;
    InitOnce();
    for (const auto& handle : figures) {
        if (ClothesController* clothes = handle.get()) Dress(*clothes);
    }
}

void DiverOutfitBinding::InitOnce() {
    for (const auto& handle : figures) {
        if (ClothesController* clothes = handle.get(); clothes && !clothes->isInit()) clothes->Init();
    }
    if (PlayersAreaComponent* zones = bodyZones.get(); zones && !zones->isInit()) zones->Init(bodyZonesAnimator.get());
    if (PlayerTrigger* volume = trigger.get(); volume && !volume->isInit) volume->Init(playerController.get());
}

void DiverOutfitBinding::Dress(ClothesController& clothes) const {
    const EquipmentSystem* system = EquipmentSystem::Instance();
    // Without the equipment controller the list is empty, so each category counts as unworn and
    // its shown model comes off.
    const auto items = system && system->equipmentControllerExt ? system->equipmentControllerExt->GetAllPlayerEquipments()
                                                                : EquipmentControllerExtensions::Items{};
    for (const EquipmentCategory category : clothes.clothesCategory) {
        // Both category and state must match; if two items of one category were PutOn, the first
        // in the list would win.
        const auto worn = std::ranges::find_if(items, [&](const auto& item) {
            return item->equipmentCategory == category && item->eqSer.state == EquipmentState::PutOn;
        });
        if (worn != items.end()) {
            clothes.PutOnClothes(*worn);
        } else if (const auto shown = clothes.currentClothes.find(category); shown != clothes.currentClothes.end()) {
            // Reached only when currentClothes has an entry for the category, so a bare category
            // needs no call.
            clothes.PutOffClothes(shown->second);
        }
    }
}

} // namespace game
