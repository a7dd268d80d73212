/*
 * Chained setters for a popup record: a repeated title, body, image, currency or close action
 * replaces the earlier one, while buttons add up.
 */
#include "game/ui/PopUpInfo.h"

namespace game {

PopUpInfo& PopUpInfo::AddTitle(std::string text) {
    Title = std::move(text);
    return *this;
}

PopUpInfo& PopUpInfo::AddBody(std::string text) {
    Body = std::move(text);
    return *this;
}

PopUpInfo& PopUpInfo::AddImage(std::string icon) {
    Image = std::move(icon);
    return *this;
}

PopUpInfo& PopUpInfo::AddCurrencyType(game::CurrencyType currency) {
    CurrencyType = currency;
    return *this;
}

PopUpInfo& PopUpInfo::AddButton(std::string name, std::function<void()> action, bool isActive) {
    // Call order picks the button: the first action added goes to index 0 in PopupButtons::Fill.
    ButtonsActions.push_back({std::move(name), std::move(action), isActive});
    return *this;
}

PopUpInfo& PopUpInfo::AddCloseAction(std::function<void()> action) {
    CloseAction = std::move(action);
    return *this;
}

} // namespace game
