#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>

namespace game {

struct EquipmentPassport1;
class FishPocketUI;

// One row of the fish pocket: a caught fish, its price and the button that sells it.
class FishItemUI final : public engine::Component {
public:
    using Item = std::shared_ptr<EquipmentPassport1>;

    engine::Handle<engine::ui::Image> icon;
    engine::Handle<engine::Object> prices;
    engine::Handle<engine::Object> priceGoldObj;
    engine::Handle<engine::ui::Button> btnBuy;
    engine::Handle<engine::ui::Button> btnInfo;
    engine::Handle<engine::ui::Text> priceSilver;
    engine::Handle<engine::ui::Text> title;
    engine::Handle<engine::ui::Text> weight; // the catch's own weight, beside its kind
    engine::Handle<FishPocketUI> _fishPocket;
    Item passport1;

    // Raised once for each fish sold from a row. Class-wide: only the player sells, and the
    // listeners (the tutorial) count sales, not rows.
    static inline engine::Event<const Item&> SellFish;

    void Init(const Item& pass, FishPocketUI& diverView);
    // Sells this row's fish, once: a fish already gone pays nothing.
    void onClick();
};

} // namespace game
