#pragma once

#include "engine/core/Routine.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimatedPopup.h"
#include "game/ui/PopupButtons.h"

namespace game {

// A banner with buttons at the top of the screen; it closes by itself after five seconds of
// wall-clock time.
class TopPopup final : public AnimatedPopup {
public:
    engine::Handle<engine::ui::Text> txtMessage;
    engine::Handle<engine::ui::Image> imgIcon;
    engine::Handle<engine::ui::ContentSizeFitter> fitter;
    PopupButtons buttons;
    double openTime = 0.0;
    bool isActive = false;
    double showSeconds = 5.0;

    TopPopup() { fadeTime = 0.4f; }
    game::PopupType GetPopupType() const override { return game::PopupType::TopPopup; }
    void onStart() override;
    void Open(const PopUpInfo& info) override;
    void Close() override;
    // "Show" drops the banner in from above, "Close" lifts it away.
    void Animate(std::string_view name) override;
    void update() override;

private:
    engine::Routine Relayout();
    double Now() const;
};

} // namespace game
