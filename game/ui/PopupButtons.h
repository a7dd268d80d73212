#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/PopUpInfo.h"

#include <functional>
#include <vector>

namespace game {

// The buttons and icon of a message popup, filled from a record.
struct PopupButtons {
    std::vector<engine::Handle<engine::ui::Button>> buttons;
    std::vector<engine::Handle<engine::ui::Text>> buttonTexts;

    // Each button runs its action and then `close`; an inactive action's button is shown but
    // cannot be pressed; the second button is hidden when the record has exactly one.
    void Fill(const PopUpInfo& info, const std::function<void()>& close) const;
    void Clear() const;
};

// Shows the icon with the record's picture, or hides it when there is none.
void ShowPopupIcon(const engine::Handle<engine::ui::Image>& icon, const PopUpInfo& info);

} // namespace game
