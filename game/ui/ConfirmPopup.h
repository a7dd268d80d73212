#pragma once

#include "game/ui/MessagePopup.h"

namespace game {

// The message box for confirmations, without currency icons.
class ConfirmPopup final : public MessagePopup {
public:
    game::PopupType GetPopupType() const override { return game::PopupType::Confirm; }
};

} // namespace game
