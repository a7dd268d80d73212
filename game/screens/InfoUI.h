#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/equipment/EquipmentType.h"

#include <memory>
#include <vector>

namespace game {

struct EquipmentPassport1;
class ShopUI;

// The shop's detail panel: a kind's picture, title, description and prices, browsable over
// the shop's list, with a buy button for the card that opened it.
class InfoUI final : public engine::Component {
public:
    using Descriptor = std::shared_ptr<const EquipmentPassport1>;

    engine::Handle<engine::Object> content;
    engine::Handle<engine::ui::Button> buyItem;
    engine::Handle<engine::ui::Image> pic;
    engine::Handle<engine::ui::Text> title, description, priceGold, priceSilver;
    engine::Handle<engine::Object> priceGoldObj; // the gem price with its sign
    std::vector<Descriptor> items;
    engine::Handle<ShopUI> _shopView;
    int Num = 1;

    void Init(std::vector<Descriptor> _items, ShopUI& shopView);
    void Show(const Descriptor& passport1);
    void ShowItem(const Descriptor& passport1);
    void Close();
    void btnLeft();
    void btnRight();

    // Presses the card of the bound kind in the shop's current cards, if it is still for sale.
    void BuyBoundItem();

private:
    // The buy button shows only over its own kind while that kind is still to be bought.
    void ShowBuyButton(const Descriptor& shown);

    EquipmentType boundKind_ = EquipmentType::None;
};

} // namespace game
