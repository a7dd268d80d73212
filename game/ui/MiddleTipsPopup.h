#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/ui/AnimatedPopup.h"

namespace game {

// The short tip in the middle of the screen: releases the queue as it appears, stays 4 s.
class MiddleTipsPopup final : public AnimatedPopup {
public:
    engine::Handle<engine::ui::Text> message;
    // The tip shows (true) or hides. Class-wide: the popup set holds one middle tip.
    static inline engine::Event<bool> ShowMiddleTip;

    MiddleTipsPopup() {
        fadeTime = 0.3f;
        initPos = -100.0f;
        shakeSize = 0.7f;
    }
    game::PopupType GetPopupType() const override { return game::PopupType::MiddleTip; }
    void onStart() override;
    void Open(const PopUpInfo& info) override;
    void Close() override;
    bool IsShowing() const override { return shownUntil_ > 0; }

private:
    engine::Routine ShowRoutine(std::string text);
    int shownUntil_ = 0; // routines still to close the panel
};

} // namespace game
