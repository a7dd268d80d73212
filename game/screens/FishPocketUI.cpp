/*
 * Lists the player's priced fish as rows and sells them together, at single or double price. Show
 * rebuilds the rows from the current inventory, and ClearView destroys them. Both sell-all buttons
 * end in ApplyRewarded, which pays, removes the fish and starts Redraw. A single sale in a row
 * comes back through RedrawAtEndOfFrame instead.
 */
#include "game/screens/FishPocketUI.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/progress/PlayerInfo.h"
#include "game/screens/FishItemUI.h"
#include "game/screens/ScreenServices.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/IAdsManager.h"
#include "game/views/UIView.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
bool RewardedReady() {
    const IAdsManager* ads = IAdsManager::instance;
    return ads && ads->isRewardedReady();
}

FishPocketUI::Items FishOf(const FishPocketUI::Items& items) {
    FishPocketUI::Items fish;
    std::copy_if(items.begin(), items.end(), std::back_inserter(fish),
                 [](const FishPocketUI::Item& item) { return item && item->equipmentCategory == EquipmentCategory::Fishes; });
    return fish;
}
} // namespace

FishPocketUI::Items FishPocketUI::SaleList(const Items& playerItems) {
    Items fish = FishOf(playerItems);
    std::erase_if(fish, [](const Item& item) { return item->goldPrice <= 0; });
    // Prices 30, 0, 10 come out as 10, 30, the unpriced fish having been dropped above.
    std::stable_sort(fish.begin(), fish.end(), [](const Item& a, const Item& b) { return a->goldPrice < b->goldPrice; });
    return fish;
}

void FishPocketUI::Init(UIView& uiView) {
    _uiView = &uiView;
    fishItems.clear();
}

void FishPocketUI::Show() {
    // Without this, a second Show in a row would add the same fish again below the old rows.
    ClearView();
    if (content) content->setActive(true);
    if (_fishItemPrefUi && view) {
        for (const Item& fish : SaleList(screens::PlayerItems())) {
            FishItemUI* row = _fishItemPrefUi(*view);
            if (!row) continue;
            row->object().setName("Row" + std::to_string(fishItems.size() + 1));
            row->Init(fish, *this);
            fishItems.emplace_back(row);
        }
    }
    if (emptyTtl) emptyTtl->setActive(fishItems.empty());
    const PlayerInfo* record = screens::Record();
    // With no record the level cycle counts as 0, which keeps the double sale hidden.
    if (btnSellAllx2) btnSellAllx2->setActive(ShowsDoubleSale(record ? record->CurrentLevelCycle() : 0, RewardedReady()));
}

void FishPocketUI::Hide() {
    ClearView();
    if (content) content->setActive(false);
}

void FishPocketUI::Close() {
    if (_uiView) _uiView->HideView(EquipViewTypes::FishingPond);
}

void FishPocketUI::ClearView() {
    for (const auto& row : fishItems) {
        if (row) engine().world().destroy(&row->object());
    }
    fishItems.clear();
}

void FishPocketUI::SellAllFish() {
    screens::Log(AnalyticsEvents::kSellAllFish, false);
    ApplyRewarded(1);
}

void FishPocketUI::SellAllFishx2() {
    screens::Log(AnalyticsEvents::kSellAllFishX2, false);
    IAdsManager* ads = IAdsManager::instance;
    // The offer went stale while the pocket was open: the player gets the double anyway.
    if (!ads || !ads->isRewardedReady()) {
        ApplyRewarded(2);
        return;
    }
    // The advertisement ends later, when the pocket may be gone, so the callback holds a handle
    // and does nothing if it is empty.
    engine::Handle<FishPocketUI> self(this);
    ads->ShowRewarded([self] {
        if (FishPocketUI* pocket = self.get()) pocket->ApplyRewarded(2);
    });
}

void FishPocketUI::ApplyRewarded(int cnt) {
    PlayerInfo* record = screens::Record();
    EquipmentControllerExtensions* inventory = screens::Inventory();
    if (record && inventory) {
        // FishOf returns a list of its own, so destroying items in the inventory does not disturb
        // this loop.
        for (const Item& fish : FishOf(screens::PlayerItems())) {
            // Widened before multiplying, so a large price times cnt cannot overflow an int.
            record->AddGold(static_cast<std::int64_t>(cnt) * fish->goldPrice);
            SellFish.raise(fish);
            inventory->DestroyItem(fish);
        }
    }
    startRoutine(Redraw(true));
}

void FishPocketUI::RedrawAtEndOfFrame() { startRoutine(Redraw(false)); }

engine::Routine FishPocketUI::Redraw(bool thenClose) {
    co_await engine::end_of_frame();
    if (thenClose) {
        Show();
        Close();
    } else if (IsOpen()) {
        // Show switches the content on, so without the IsOpen test a pocket closed earlier in the
        // frame would reappear.
        Show();
    }
}

} // namespace game
