/*
 * Pages through the catalog's fish kinds one at a time. Init stores the list, the two buttons move
 * currentFish around it in a ring, and ShowFishInfo writes the selected kind to the page. Init has
 * to run before Show, because Show steps through that list.
 */
#include "game/screens/FishInfo.h"

#include "game/equipment/EquipmentPassport1.h"
#include "game/screens/ScreenServices.h"
#include "game/views/UIView.h"

namespace game {

void FishInfo::Init(UIView& uiView) {
    _uiView = &uiView;
    fishesRange = screens::CatalogOf(EquipmentCategory::Fishes);
}

void FishInfo::Show() {
    if (content) content->setActive(true);
    btnLeft();
}

void FishInfo::Hide() {
    if (content) content->setActive(false);
}

void FishInfo::Close() {
    if (_uiView) _uiView->HideView(EquipViewTypes::FishInfo);
}

void FishInfo::btnLeft() {
    const int count = static_cast<int>(fishesRange.size());
    // Index 0 and any index out of range go to the last kind: with five kinds, 0 becomes 4, then
    // 3. An empty list gives -1, which ShowFishInfo treats as no fish.
    currentFish = currentFish <= 0 || currentFish >= count ? count - 1 : currentFish - 1;
    ShowFishInfo();
}

void FishInfo::btnRight() {
    const int count = static_cast<int>(fishesRange.size());
    currentFish = currentFish + 1 >= count || currentFish < 0 ? 0 : currentFish + 1;
    ShowFishInfo();
}

void FishInfo::ShowFishInfo() {
    // A null entry counts as no fish, so the texts are emptied and the picture is switched off.
    const bool any = currentFish >= 0 && currentFish < static_cast<int>(fishesRange.size()) && fishesRange[static_cast<std::size_t>(currentFish)];
    const EquipmentPassport1* kind = any ? fishesRange[static_cast<std::size_t>(currentFish)].get() : nullptr;
    if (ttl) ttl->text = kind ? kind->GetTitle() : "";
    if (desc) desc->text = kind ? kind->GetDescription() : "";
    if (pic) {
        pic->sprite = kind ? kind->icon : "";
        pic->object().setActive(kind != nullptr);
    }
}

} // namespace game
