/*
 * Maps the currency icons from list order to currency at start, then shows the one a record names.
 */
#include "game/ui/SimplePopup1.h"

namespace game {

void SimplePopup1::onStart() {
    MessagePopup::onStart();
    const CurrencyType order[] = {CurrencyType::Gems, CurrencyType::Rewarded, CurrencyType::Gold, CurrencyType::Ticket};
    // Index 2 is gold, for example; a shorter list leaves later currencies without an icon.
    for (std::size_t i = 0; i < currencyObjs.size() && i < 4; ++i) currencyObj[order[i]] = currencyObjs[i];
}

void SimplePopup1::ShowCurrency(const PopUpInfo& info) {
    const auto found = currencyObj.find(info.CurrencyType);
    if (found != currencyObj.end() && found->second) found->second->setActive(true);
}

} // namespace game
