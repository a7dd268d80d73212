/*
 * Declares the shop card, whose handles are assigned from outside before Init fills them from a
 * passport and OnClick sets the press action.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/views/EquipViewTypes.h"

#include <functional>
#include <map>
#include <memory>

namespace game {

// One card of the in-game shop: picture, title, pack size, attributes, badges and price.
class InAppItemUI final : public engine::Component {
public:
    using Descriptor = std::shared_ptr<const EquipmentPassport1>;

    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::ui::Image> _image;
    engine::Handle<engine::ui::Text> title, count, price;
    engine::Handle<engine::ui::Text> damageTxt, healthTxt, distanceTxt, RadiusTxt, oxygenTxt, speedTxt, stealthTxt;
    engine::Handle<engine::Object> bestValue, popular, cool, crown, limited, new_offer, best_offer;
    engine::Handle<engine::Object> countGO, imgGoldCnt, imgGemsCnt;
    engine::Handle<engine::Object> spearInfo, OthersInfo;
    engine::Handle<engine::Object> gemPriceIcon, goldIcon;
    // Rebuilt by each Init from the badge handles above; changing one of those afterwards does not
    // reach this map.
    std::map<SpecialOffer, engine::Handle<engine::Object>> specialOffers;
    // Kept after Init so that the shop can find a card by its equipment type.
    Descriptor passport;

    // Only pass and equipViewTypes affect the result; the page number and the last flag are
    // ignored.
    void Init(const Descriptor& pass, int currentPage, EquipViewTypes equipViewTypes, bool _disable);
    // Makes `callback` the card's only press action.
    void OnClick(std::function<void()> callback);
};

} // namespace game
