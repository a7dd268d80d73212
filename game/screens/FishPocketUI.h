#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/views/iSimpleView.h"

#include <functional>
#include <memory>
#include <vector>

namespace game {

struct EquipmentPassport1;
class FishItemUI;

// The fish pocket: the caught fish with their prices, sold one at a time, all at once, or
// all at once for double after a rewarded advertisement.
class FishPocketUI final : public iSimpleView {
public:
    using Item = std::shared_ptr<EquipmentPassport1>;
    using Items = std::vector<Item>;

    engine::Handle<engine::Object> content;
    engine::Handle<engine::Object> emptyTtl;
    engine::Handle<engine::Object> btnSellAllx2;
    engine::Handle<engine::Object> view;
    // Builds one row under the given parent.
    std::function<FishItemUI*(engine::Object& parent)> _fishItemPrefUi;
    std::vector<engine::Handle<FishItemUI>> fishItems;

    // Raised once for each fish sold by a sell-all. Class-wide: there is one pocket, the
    // player's.
    static inline engine::Event<const Item&> SellFish;

    void Init(UIView& uiView) override;
    void Show() override;
    void Hide() override;
    EquipViewTypes GetType() const override { return EquipViewTypes::FishingPond; }
    void Close();

    void SellAllFish();
    void SellAllFishx2();
    // Sells every fish held now for `cnt` times its price, the unpriced ones for nothing.
    void ApplyRewarded(int cnt);
    void ClearView();
    // After a single sale: the list is drawn again at the end of the frame, if still open.
    void RedrawAtEndOfFrame();

    // The player's fish that have a price, cheapest first; equal prices keep their order.
    static Items SaleList(const Items& playerItems);
    // The double sale is offered from the second level cycle on, with an advertisement ready.
    static bool ShowsDoubleSale(int levelCycle, bool rewardedReady) { return rewardedReady && levelCycle > 1; }

private:
    engine::Routine Redraw(bool thenClose);
    bool IsOpen() const { return content && content->activeSelf(); }

    engine::Handle<UIView> _uiView;
};

} // namespace game
