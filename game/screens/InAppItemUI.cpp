/*
 * Fills a shop card from an item's passport and attaches its press action. Init writes the
 * picture, title, attributes and badges for every kind of view, but the pack size and price only
 * for the in-app shop. Parts that the card lacks are skipped by the two small helpers, so a card
 * may have just some of them.
 */
#include "game/screens/InAppItemUI.h"

#include "game/screens/ScreenServices.h"

#include <string>
#include <utility>

namespace game {

namespace {
void ShowPart(const engine::Handle<engine::Object>& part, bool shown) {
    if (part) part->setActive(shown);
}
void WriteText(const engine::Handle<engine::ui::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}
} // namespace

void InAppItemUI::Init(const Descriptor& pass, int /*currentPage*/, EquipViewTypes equipViewTypes, bool /*_disable*/) {
    // Copies the badge handles, so they must be assigned before Init runs.
    specialOffers = {{SpecialOffer::none, {}},          {SpecialOffer::cool, cool},           {SpecialOffer::popular, popular},
                     {SpecialOffer::bestValue, bestValue}, {SpecialOffer::crown, crown},      {SpecialOffer::limited, limited},
                     {SpecialOffer::new_offer, new_offer}, {SpecialOffer::best_offer, best_offer}};
    passport = pass;
    // A null passport is stored, but the card's parts keep what they showed before.
    if (!pass) return;
    object().setName(std::string(EquipmentTypeName(pass->equipmentType)));
    if (_image) _image->sprite = pass->icon;
    WriteText(title, pass->GetTitle());

    if (equipViewTypes == EquipViewTypes::InAppShop) {
        const int amount = pass->eqSer.amount;
        ShowPart(countGO, amount > 1);
        ShowPart(imgGoldCnt, pass->equipmentCategory == EquipmentCategory::Golds);
        ShowPart(imgGemsCnt, pass->equipmentCategory == EquipmentCategory::Gems);
        // An amount of 1 shows no number and hides countGO; 5 shows "5".
        WriteText(count, amount >= 2 ? std::to_string(amount) : "");
        const bool inGems = pass->gemsPrice > 0;
        // Gems take precedence: an item priced at 10 gems and 500 gold shows "10" with the gem
        // icon alone.
        const bool inGold = !inGems && pass->goldPrice > 0;
        ShowPart(gemPriceIcon, inGems);
        ShowPart(goldIcon, inGold);
        WriteText(price, inGems ? std::to_string(pass->gemsPrice) : inGold ? std::to_string(pass->goldPrice) : "");
    }

    const EquipmentCategory category = pass->equipmentCategory;
    ShowPart(spearInfo, category == EquipmentCategory::Spearguns);
    // Gold and gem packs have no attributes to show, so they get neither this block nor the spear
    // one.
    ShowPart(OthersInfo, category != EquipmentCategory::Spearguns && category != EquipmentCategory::Golds && category != EquipmentCategory::Gems);
    WriteText(damageTxt, std::to_string(pass->eqSer.damage));
    WriteText(healthTxt, std::to_string(pass->eqSer.healthAmount));
    WriteText(distanceTxt, screens::Number(pass->shootingLenght));
    WriteText(RadiusTxt, screens::Number(pass->shootingRadius));
    WriteText(oxygenTxt, screens::Number(pass->oxygenLevel));
    WriteText(speedTxt, screens::Number(pass->playerSpeed));
    WriteText(stealthTxt, screens::Number(pass->stealth));

    for (const auto& [offer, badge] : specialOffers) {
        // Each offer is tested separately, so one item can light several badges.
        if (offer != SpecialOffer::none && HasOffer(pass->special_offer, offer)) ShowPart(badge, true);
    }
}

void InAppItemUI::OnClick(std::function<void()> callback) {
    if (!button) return;
    button->onClick.removeAllListeners();
    button->onClick.addListener(std::move(callback));
}

} // namespace game
