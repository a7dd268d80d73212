/*
 * Fills a page button through optional handles: unset parts are skipped, and a new press action
 * replaces the earlier listeners.
 */
#include "game/screens/ShopLeftButtonUI.h"

#include <utility>

namespace game {

void ShopLeftButtonUI::Init(const std::string& _title, const std::string& _icon) {
    if (title) title->text = _title;
    if (icon) icon->sprite = _icon;
}

void ShopLeftButtonUI::OnClick(std::function<void()> callback) {
    if (!button) return;
    button->onClick.removeAllListeners();
    button->onClick.addListener(std::move(callback));
}

} // namespace game
