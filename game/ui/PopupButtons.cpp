/*
 * Connects a record's actions to a fixed row of buttons, matched by index, and sets the optional
 * icon; Fill only adds listeners, so Clear has to run between two fills or old actions would fire
 * again.
 */
#include "game/ui/PopupButtons.h"

#include "engine/core/Object.h"

namespace game {

void PopupButtons::Fill(const PopUpInfo& info, const std::function<void()>& close) const {
    if (buttons.size() > 1 && buttons[1]) buttons[1]->object().setActive(info.ButtonsActions.size() != 1);
    // Stops at the shorter list: with two buttons, a third action is ignored.
    for (std::size_t i = 0; i < info.ButtonsActions.size() && i < buttons.size(); ++i) {
        const ButtonAction& action = info.ButtonsActions[i];
        engine::ui::Button* button = buttons[i].get();
        if (!button) continue;
        // The action is added ahead of the close, which may empty the popup.
        if (action.Action()) button->onClick.addListener(action.Action());
        button->onClick.addListener(close);
        button->interactable = action.isActive();
        if (i < buttonTexts.size() && buttonTexts[i]) buttonTexts[i]->text = action.Name();
    }
}

void PopupButtons::Clear() const {
    for (const auto& button : buttons) {
        if (button) button->onClick.removeAllListeners();
    }
}

void ShowPopupIcon(const engine::Handle<engine::ui::Image>& icon, const PopUpInfo& info) {
    if (!icon) return;
    icon->object().setActive(!info.Image.empty());
    if (!info.Image.empty()) icon->sprite = info.Image;
}

} // namespace game
