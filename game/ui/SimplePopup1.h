#pragma once

#include "game/ui/MessagePopup.h"

#include <map>
#include <vector>

namespace game {

// The game's message box; it also shows the icon of the record's currency.
class SimplePopup1 final : public MessagePopup {
public:
    std::vector<engine::Handle<engine::Object>> currencyObjs; // gems, rewarded, gold, ticket
    std::map<game::CurrencyType, engine::Handle<engine::Object>> currencyObj;

    game::PopupType GetPopupType() const override { return game::PopupType::Simple; }
    void onStart() override;

protected:
    void ShowCurrency(const PopUpInfo& info) override;
};

} // namespace game
