/*
 * Fills the shop's detail panel and steps through the list given to Init. Show binds the panel to
 * the kind it was opened with, while btnLeft and btnRight change only what is displayed. The buy
 * button therefore appears just while the bound kind is on view, and BuyBoundItem presses that
 * kind's card in the shop.
 */
#include "game/screens/InfoUI.h"

#include "game/equipment/EquipmentPassport1.h"
#include "game/screens/ShopUI.h"
#include "game/screens/ShopsItemUI.h"

#include <string>
#include <utility>

namespace game {

void InfoUI::Init(std::vector<Descriptor> _items, ShopUI& shopView) {
    items = std::move(_items);
    _shopView = &shopView;
}

void InfoUI::Show(const Descriptor& passport1) {
    if (content) content->setActive(true);
    // Set before ShowItem, because ShowBuyButton compares the displayed item with it.
    boundKind_ = passport1 ? passport1->equipmentType : EquipmentType::None;
    ShowItem(passport1);
}

void InfoUI::ShowItem(const Descriptor& p) {
    if (!p) return;
    if (pic) pic->sprite = p->icon;
    if (title) title->text = p->GetTitle();
    if (description) description->text = p->GetDescription();
    // The field names don't match the currencies: priceGold carries the gem price and priceSilver
    // the gold price.
    if (priceGoldObj) priceGoldObj->setActive(p->gemsPrice > 0);
    if (priceGold) priceGold->text = std::to_string(p->gemsPrice);
    if (priceSilver) priceSilver->text = std::to_string(p->goldPrice);
    ShowBuyButton(p);
}

void InfoUI::Close() {
    if (content) content->setActive(false);
}

void InfoUI::btnLeft() {
    if (items.empty()) return;
    const int last = static_cast<int>(items.size()) - 1;
    // Wraps at the start and repairs an index outside the list: with five items, 3 goes to 2,
    // while 0 or a stale 9 goes to 4.
    Num = Num <= 0 || Num > last ? last : Num - 1;
    ShowItem(items[static_cast<std::size_t>(Num)]);
}

void InfoUI::btnRight() {
    if (items.empty()) return;
    const int last = static_cast<int>(items.size()) - 1;
    Num = Num >= last || Num < 0 ? 0 : Num + 1;
    ShowItem(items[static_cast<std::size_t>(Num)]);
}

void InfoUI::BuyBoundItem() {
    const ShopUI* shop = _shopView.get();
    ShopsItemUI* card = shop ? shop->CardOf(boundKind_) : nullptr;
    if (!card || card->playerPass) return;
    Close();
    card->onClick();
}

void InfoUI::ShowBuyButton(const Descriptor& shown) {
    if (!buyItem) return;
    const ShopUI* shop = _shopView.get();
    const ShopsItemUI* card = shop ? shop->CardOf(boundKind_) : nullptr;
    buyItem->object().setActive(shown && shown->equipmentType == boundKind_ && card && !card->playerPass);
}

} // namespace game
