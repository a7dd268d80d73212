#pragma once

#include "game/progress/CurrencyType.h"
#include "game/ui/ButtonAction.h"
#include "game/ui/PopupType.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// What a popup shows: built by the caller, read by the popup component. The builder calls
// return the same record so they chain.
struct PopUpInfo {
    game::PopupType PopupType = game::PopupType::Simple;
    std::vector<ButtonAction> ButtonsActions;
    std::string Title;
    std::string Body;
    std::string Image; // a sprite name; empty for none
    std::string Weight;
    std::string Money;
    std::string Experience;
    int StarsCount = 0;
    game::CurrencyType CurrencyType = game::CurrencyType::None;
    // Run when the player dismisses the popup with its close mark instead of a button.
    std::function<void()> CloseAction;

    explicit PopUpInfo(game::PopupType type) : PopupType(type) {}

    PopUpInfo& AddTitle(std::string text);
    PopUpInfo& AddBody(std::string text);
    PopUpInfo& AddImage(std::string icon);
    PopUpInfo& AddCurrencyType(game::CurrencyType currency);
    PopUpInfo& AddButton(std::string name, std::function<void()> action, bool isActive = true);
    PopUpInfo& AddCloseAction(std::function<void()> action);
};

} // namespace game
