#pragma once

#include "engine/ui/Text.h"
#include "game/ui/AnimatedPopup.h"

namespace game {

// A short teaser that holds the queue for three seconds.
class TeasingPopup final : public AnimatedPopup {
public:
    engine::Handle<engine::ui::Text> teasingTitle, count;
    double openTime = 0.0;
    double showSeconds = 3.0;

    TeasingPopup() { fadeTime = 0.3f; }
    game::PopupType GetPopupType() const override { return game::PopupType::TeasingPopup; }
    void onStart() override { SetActive(false); }
    void Open(const PopUpInfo& info) override;
    // It leaves on its own time only.
    void Close() override {}
    // "onShow" pops the panel up and fades it in, "onHide" fades it out and takes it away.
    void Animate(std::string_view name) override;
    void update() override;
};

} // namespace game
