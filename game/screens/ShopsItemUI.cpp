/*
 * Fills one shop card and answers its buttons. Init sets every widget from the kind, the flags
 * passed in and the owned item; playerPass then decides what a press does, since a set one is
 * toggled and an empty one starts a purchase. A purchase goes in a fixed order: room, payment,
 * creation, putting on, then the BuyItem event. After a toggle or a purchase that returns true,
 * ReloadParams is raised and the shop shows itself again.
 */
#include "game/screens/ShopsItemUI.h"

#include "game/equipment/EquipmentPassport1.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/progress/PlayerInfo.h"
#include "game/screens/InfoUI.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/ShopUI.h"
#include "game/services/AnalyticsEvents.h"
#include "game/sound/SoundManager.h"

#include <string>

namespace game {

namespace {
// Passed to onMiddleTip when Purchase finds no room for the item.
constexpr const char* kNoRoomKey = "7";

// Null while there is no game manager or it has no player controller, so callers check the result.
PlayerController* Diver() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->playerController.get() : nullptr;
}

void Show(const engine::Handle<engine::Object>& part, bool shown) {
    if (part) part->setActive(shown);
}
} // namespace

// Prices of zero or below count as absent. With 40 gold and 8 gems, a kind priced 100 gold and 5
// gems is paid in gems; with 100 gold it is paid in gold, however many gems there are.
ShopsItemUI::Payment ShopsItemUI::ChoosePayment(int gold, int gems, const EquipmentPassport1& kind) {
    if (kind.goldPrice <= 0 && kind.gemsPrice <= 0) return Payment::Free;
    if (kind.goldPrice > 0 && gold >= kind.goldPrice) return Payment::Gold;
    if (kind.gemsPrice > 0 && gems >= kind.gemsPrice) return Payment::Gems;
    return Payment::Refused;
}

// The three references are stored before the null check, so a null kind still replaces the old
// one, while the widgets keep what they showed.
void ShopsItemUI::Init(const Descriptor& pass, ShopUI& shopView, bool needToBuy, bool _isPutOn, const Item& _playerPass) {
    _shopView = &shopView;
    goodPassport1 = pass;
    playerPass = _playerPass;
    if (!pass) return;
    object().setName(std::string(EquipmentTypeName(pass->equipmentType)));
    if (icon) icon->sprite = pass->icon;
    if (title) title->text = pass->GetTitle();
    Show(prices, needToBuy);
    if (btnBuy) btnBuy->object().setActive(needToBuy);
    // An owned item in state None gets no wear button, matching Toggle, which acts on PutOn and
    // PutOff alone.
    const bool wearable = !needToBuy && playerPass && playerPass->eqSer.state != EquipmentState::None;
    if (btnWear) btnWear->object().setActive(wearable);
    if (btnWearLabel) btnWearLabel->text = screens::Localized(_isPutOn ? "Take off" : "Put on");
    if (priceSilver) priceSilver->text = std::to_string(pass->goldPrice);

    const bool speargun = pass->equipmentCategory == EquipmentCategory::Spearguns;
    if (slider) {
        // Wear is shown for a speargun that is put on; other cards hide the slider.
        const bool durability = speargun && _isPutOn && playerPass;
        slider->object().setActive(durability);
        if (durability) {
            const EqPassSerializable& worn = playerPass->eqSer;
            // The zero check keeps the division defined: 30 of 120 gives 0.25, and a maxHealth of
            // 0 gives an empty bar.
            slider->setValue(worn.maxHealth > 0 ? static_cast<float>(worn.healthAmount) / static_cast<float>(worn.maxHealth) : 0.0f, false);
        }
    }
    Show(isPutOn, _isPutOn);
    Show(spearInfo, speargun);
    Show(OthersInfo, !speargun);

    // These figures come from the kind, not from the owned item, so healthTxt stays the same while
    // the slider follows the worn item's health.
    if (damageTxt) damageTxt->text = std::to_string(pass->eqSer.damage);
    if (healthTxt) healthTxt->text = std::to_string(pass->eqSer.healthAmount);
    if (distanceTxt) distanceTxt->text = screens::Number(pass->shootingLenght);
    if (RadiusTxt) RadiusTxt->text = screens::Number(pass->shootingRadius);
    if (oxygenTxt) oxygenTxt->text = screens::Number(pass->oxygenLevel);
    if (speedTxt) speedTxt->text = screens::Number(pass->playerSpeed);
    if (stealthTxt) stealthTxt->text = screens::Number(pass->stealth);

    // Both prices a kind carries are shown: gold is charged first, so hiding it behind the
    // gem price would hide what the player actually pays.
    Show(priceSilverObj, pass->goldPrice > 0 || pass->gemsPrice <= 0);
    // The names are shifted: priceGoldObj and priceGold carry the gem price, and the two
    // priceSilver fields carry the gold price. A free kind shows the gold part.
    Show(priceGoldObj, pass->gemsPrice > 0);
    if (priceGold) priceGold->text = std::to_string(pass->gemsPrice);
}

void ShopsItemUI::onClick() {
    // Toggle returns nothing, so the comma expression makes an owned item's press count as true.
    const bool rebuild = playerPass ? (Toggle(), true) : Purchase();
    if (!rebuild) return;
    ReloadParams.raise();
    if (ShopUI* shop = _shopView.get()) shop->Show();
}

bool ShopsItemUI::Purchase() {
    screens::Log(AnalyticsEvents::kBuyProductPressed, true);
    PlayerInfo* record = screens::Record();
    EquipmentControllerExtensions* inventory = screens::Inventory();
    if (!record || !inventory || !goodPassport1) return false;
    // Room is checked before anything is charged, so a full pocket never costs the price.
    if (!inventory->GetDestCombineItem(*goodPassport1) && inventory->CheckPlayerFreeSpace() <= 0) {
        // Reached when there is neither an item to combine with nor a free place. The false return
        // keeps onClick from refreshing the shop.
        EquipmentControllerExtensions::onMiddleTip.raise(kNoRoomKey);
        return false;
    }
    switch (ChoosePayment(record->Gold(), record->Gems(), *goodPassport1)) {
    // Widened before the minus sign, so the negation is done in 64 bits.
    case Payment::Gold: record->AddGold(-static_cast<std::int64_t>(goodPassport1->goldPrice)); break;
    case Payment::Gems: record->AddGems(-static_cast<std::int64_t>(goodPassport1->gemsPrice)); break;
    case Payment::Free: break;
    case Payment::Refused:
        SoundManager::PlaySound(SoundsTitles::wrong);
        screens::ShowNotEnoughCoins();
        // Nothing was charged or created, yet true lets onClick refresh the shop.
        return true;
    }
    // Once this is set, the next press on the card toggles the item instead of buying again.
    playerPass = inventory->CraftOrCreateEquipment(*goodPassport1);
    if (!playerPass) return false;
    if (PlayerController* diver = Diver()) diver->PutOnPersonEquipment(playerPass);
    screens::Log(AnalyticsEvents::BuyProduct(EquipmentTypeName(goodPassport1->equipmentType)), false);
    BuyItem.raise(playerPass);
    return true;
}

// Needs a non-null playerPass, which onClick has checked before calling.
void ShopsItemUI::Toggle() {
    PlayerController* diver = Diver();
    if (!diver) return;
    if (playerPass->eqSer.state == EquipmentState::PutOn) diver->PutOffPersonEquipment(playerPass);
    else if (playerPass->eqSer.state == EquipmentState::PutOff) diver->PutOnPersonEquipment(playerPass);
}

void ShopsItemUI::ShowInfo() {
    ShopUI* shop = _shopView.get();
    if (shop && shop->infoUi && goodPassport1) shop->infoUi->Show(goodPassport1);
}

} // namespace game
