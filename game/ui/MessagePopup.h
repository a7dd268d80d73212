#pragma once

#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimatedPopup.h"
#include "game/ui/PopupButtons.h"

#include <vector>

namespace game {

// A message box that stays until the player presses one of its buttons: rises into place,
// fades in, then grows its icon and texts to full size.
class MessagePopup : public AnimatedPopup {
public:
    engine::Handle<engine::ui::Text> Title, Message;
    engine::Handle<engine::ui::Image> ImgIcon;
    engine::Handle<engine::ui::Button> close;
    PopupButtons buttons;

    void onStart() override;
    void Open(const PopUpInfo& info) override;
    void Close() override;

protected:
    virtual void ShowCurrency(const PopUpInfo& /*info*/) {}

private:
    engine::Routine ShowRoutine();
    // The icon and texts that grow in once the panel is up.
    std::vector<engine::ui::Graphic*> GrowingParts() const;
};

} // namespace game
