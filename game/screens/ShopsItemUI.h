#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <memory>

namespace game {

struct EquipmentPassport1;
class ShopUI;

// A card of the equipment shop: one kind with its attributes and prices, bought with gold or
// gems, or, once owned, put on and taken off. Putting an item on or taking it off, here or on
// the diver, raises ReloadParams so the diver's parameters follow what is worn.
class ShopsItemUI final : public engine::Component {
public:
    using Item = std::shared_ptr<EquipmentPassport1>;
    using Descriptor = std::shared_ptr<const EquipmentPassport1>;

    // How a purchase is paid, or that it is refused.
    enum class Payment { Gold, Gems, Free, Refused };

    engine::Handle<engine::ui::Image> icon;
    engine::Handle<engine::Object> prices, priceGoldObj, priceSilverObj;
    engine::Handle<engine::Object> isPutOn, spearInfo, OthersInfo;
    engine::Handle<engine::ui::Button> btnBuy, btnInfo;
    // Puts an owned item on or takes it off; its label says which.
    engine::Handle<engine::ui::Button> btnWear;
    engine::Handle<engine::ui::Text> btnWearLabel;
    engine::Handle<engine::ui::Text> title;
    engine::Handle<engine::ui::Text> priceSilver, priceGold;
    engine::Handle<engine::ui::Text> damageTxt, healthTxt, distanceTxt, RadiusTxt, oxygenTxt, speedTxt, stealthTxt;
    engine::Handle<engine::ui::Slider> slider;
    engine::Handle<ShopUI> _shopView;
    Descriptor goodPassport1;
    Item playerPass;

    // Class-wide: it asks for a recomputation; whichever screen or change raised it, the
    // answer is the same.
    static inline engine::Event<> ReloadParams;
    // A purchase, with the new item. Class-wide: only the player buys, whichever card it was.
    static inline engine::Event<const Item&> BuyItem;

    void Init(const Descriptor& pass, ShopUI& shopView, bool needToBuy, bool _isPutOn, const Item& _playerPass);
    void onClick();
    void ShowInfo();

    // Gold first, then gems; a kind without a gold price is paid in gems, and only a kind
    // with neither price is free.
    static Payment ChoosePayment(int gold, int gems, const EquipmentPassport1& kind);

private:
    // False when the press must leave the shop as it is (no room for the item).
    bool Purchase();
    void Toggle();
};

} // namespace game
