/*
 * Shows a short tip from a routine that gives up its place in the queue at the start and closes
 * the panel 4.5 s later.
 */
#include "game/ui/MiddleTipsPopup.h"

#include "engine/tween/Tweens.h"

namespace game {

void MiddleTipsPopup::onStart() {
    CaptureRestHeight();
    if (rectTransform) rectTransform->anchoredPosition.y = startPos + initPos;
    SetAlpha(0.0f);
}

void MiddleTipsPopup::Open(const PopUpInfo& info) { startRoutine(ShowRoutine(info.Title)); }

// The text is taken by value, so the routine keeps its own copy.
engine::Routine MiddleTipsPopup::ShowRoutine(std::string text) {
    ++shownUntil_;
    RaiseClosed();
    ShowMiddleTip.raise(true);
    if (message) message->text = text;
    SetAlpha(0.0f);
    if (rectTransform) {
        rectTransform->object().transform().setLocalScale(glm::vec3(shakeSize));
        // With initPos at -100 the tip starts 100 lower than startPos and rises to it.
        rectTransform->anchoredPosition.y = startPos + initPos;
    }
    SlideY(startPos);
    Fade(1.0f);
    co_await engine::seconds(0.5);
    if (rectTransform) engine::tween::scale(rectTransform->object(), 1.0f, 0.5f);
    co_await engine::seconds(4.0);
    ShowMiddleTip.raise(false);
    // Before the count drops: at zero Close would return early and the tip would not fade.
    Close();
    --shownUntil_;
}

void MiddleTipsPopup::Close() {
    // Every screen that opens closes the tip; one not on screen must not flash up to fade.
    if (!IsShowing()) return;
    SetAlpha(1.0f);
    SlideY(startPos + initPos);
    Fade(0.0f);
}

} // namespace game
