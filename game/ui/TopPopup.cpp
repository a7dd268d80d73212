/*
 * Runs the banner from Open to Close: Open fills in text, icon and buttons and notes the time, and
 * update closes it once showSeconds have passed. A button can close it sooner through the same
 * Close.
 */
#include "game/ui/TopPopup.h"

#include "engine/core/Engine.h"
#include "engine/core/Clock.h"

namespace game {

void TopPopup::onStart() {
    CaptureRestHeight();
    SetActive(false);
}

double TopPopup::Now() const { return engine().wallClock().nowSeconds(); }

void TopPopup::Open(const PopUpInfo& info) {
    openTime = Now();
    isActive = true;
    if (txtMessage) txtMessage->text = info.Body;
    ShowPopupIcon(imgIcon, info);
    buttons.Fill(info, [this] { Close(); });
    SetActive(true);
    Animate("Show");
    startRoutine(Relayout());
}

// Switches the fitter off and on again after a short wait, so that it sizes the new text. The
// fitter is checked again because it may be gone after the wait.
engine::Routine TopPopup::Relayout() {
    if (!fitter) co_return;
    fitter->setEnabled(false);
    co_await engine::seconds(0.01);
    if (fitter) fitter->setEnabled(true);
}

void TopPopup::update() {
    if (isActive && Now() - openTime > showSeconds) Close();
}

void TopPopup::Close() {
    // Lets a button and the timer both call Close while the closed signal is raised once per
    // opening.
    if (!isActive) return;
    isActive = false;
    Animate("Close");
    if (txtMessage) txtMessage->text.clear();
    buttons.Clear();
    SetActive(false);
    RaiseClosed();
}

void TopPopup::Animate(std::string_view name) {
    if (!rectTransform) return;
    if (name == "Show") {
        rectTransform->anchoredPosition.y = startPos + rectTransform->sizeDelta.y;
        SetAlpha(0.0f);
        SlideY(startPos);
        Fade(1.0f);
    } else if (name == "Close") {
        SlideY(startPos + rectTransform->sizeDelta.y);
        Fade(0.0f);
    }
}

} // namespace game
