/*
 * Slides and fades the loading panel between startPos and startPos - initPos, and tells
 * subscribers when it closes.
 */
#include "game/ui/LoadingPopup.h"

#include "game/sound/SoundManager.h"

namespace game {

void LoadingPopup::onStart() {
    CaptureRestHeight();
    if (rectTransform) rectTransform->anchoredPosition.y = startPos - initPos;
}

void LoadingPopup::Open(const PopUpInfo& info) {
    SetActive(true);
    SetAlpha(0.0f);
    if (title) title->text = info.Title;
    if (body) body->text = info.Body;
    // One handler however often the panel has opened.
    if (close) {
        close->onClick.removeAllListeners();
        close->onClick.addListener([this] { Close(); });
    }
    // Back to the start height on each opening, or a reopened panel would slide from wherever it
    // was left.
    if (rectTransform) rectTransform->anchoredPosition.y = startPos - initPos;
    SlideY(startPos);
    Fade(1.0f);
}

void LoadingPopup::Close() {
    // While the panel is not showing, nothing slides, sounds or reports a close.
    if (!IsShowing()) return;
    SetAlpha(1.0f);
    SlideY(startPos - initPos);
    Fade(0.0f);
    RaiseClosed();
    SetActive(false);
    SoundManager::PlaySound(SoundsTitles::clickSilent);
}

} // namespace game
