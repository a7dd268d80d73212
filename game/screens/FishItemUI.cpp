/*
 * Fills one row of the fish pocket and sells its fish when pressed. A sale pays the gold, removes
 * the fish from the inventory, raises SellFish and then asks the pocket for a redraw.
 */
#include "game/screens/FishItemUI.h"

#include "game/equipment/EquipmentPassport1.h"
#include "game/progress/PlayerInfo.h"
#include "game/screens/FishPocketUI.h"
#include "game/screens/ScreenServices.h"
#include "game/services/AnalyticsEvents.h"
#include "game/sound/SoundManager.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace game {

void FishItemUI::Init(const Item& pass, FishPocketUI& diverView) {
    _fishPocket = &diverView;
    passport1 = pass;
    if (!pass) return;
    if (icon) icon->sprite = pass->icon;
    if (priceSilver) priceSilver->text = std::to_string(pass->goldPrice);
    if (priceGoldObj) priceGoldObj->setActive(pass->gemsPrice > 0);
    if (title) title->text = pass->GetTitle();
    if (weight) {
        char pounds[32];
        // The trailing space separates the number from the unit: 12.5 gives "12.5 " and then the
        // localized unit.
        std::snprintf(pounds, sizeof pounds, "%.1f ", static_cast<double>(pass->eqSer.fishWeight));
        weight->text = pounds + screens::Localized("lb.");
    }
}

void FishItemUI::onClick() {
    // A second press before the list is redrawn finds the fish gone and pays nothing.
    if (!screens::Holds(passport1)) return;
    PlayerInfo* record = screens::Record();
    EquipmentControllerExtensions* inventory = screens::Inventory();
    if (!record || !inventory) return;
    // This copy keeps the fish alive through the removal and the event, whatever happens to
    // passport1 meanwhile.
    const Item fish = passport1;
    record->AddGold(fish->goldPrice);
    inventory->DestroyItem(fish);
    SoundManager::PlaySound(SoundsTitles::money);
    SellFish.raise(fish);
    screens::Log(AnalyticsEvents::kSellOneFish, true);
    // The redraw is deferred because it destroys this row, whose click is still running.
    if (FishPocketUI* pocket = _fishPocket.get()) pocket->RedrawAtEndOfFrame();
}

} // namespace game
