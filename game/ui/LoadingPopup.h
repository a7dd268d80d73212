#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimatedPopup.h"

namespace game {

// The loading panel: holds the queue until the loader (or its close button) closes it.
class LoadingPopup final : public AnimatedPopup {
public:
    engine::Handle<engine::ui::Text> title, body;
    engine::Handle<engine::ui::Button> close;

    game::PopupType GetPopupType() const override { return game::PopupType::LoadingPopup; }
    void onStart() override;
    void Open(const PopUpInfo& info) override;
    void Close() override;
};

} // namespace game
