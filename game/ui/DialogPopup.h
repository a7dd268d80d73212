#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/SideToast.h"

namespace game {

// A message toast that holds the queue while it shows.
class DialogPopup final : public SideToast {
public:
    engine::Handle<engine::ui::Text> title, body;
    engine::Handle<engine::ui::Image> pic;

    DialogPopup() {
        delay = 10.0f;
        shakeSize = 0.1f;
    }
    game::PopupType GetPopupType() const override { return game::PopupType::Simple; }
    void Open(const PopUpInfo& info) override;
    void Close() override;

protected:
    std::vector<engine::Object*> ShakenParts() const override;
};

} // namespace game
