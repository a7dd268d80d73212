/*
 * Gives the popups built on it their slides, fades and switching on and off, each skipped when the
 * handle it needs is empty.
 */
#include "game/ui/AnimatedPopup.h"

#include "engine/tween/Tweens.h"

namespace game {

using engine::tween::Ease;

void AnimatedPopup::CaptureRestHeight() {
    // Without a panel the flag stays false, so a later call can still record the height.
    if (restCaptured_ || !rectTransform) return;
    startPos = rectTransform->anchoredPosition.y;
    restCaptured_ = true;
}

void AnimatedPopup::SlideY(float to) {
    if (rectTransform) engine::tween::anchorPosY(*rectTransform, to, fadeTime)->setEase(Ease::OutElastic);
}

void AnimatedPopup::SlideX(float to) {
    if (rectTransform) engine::tween::anchorPosX(*rectTransform, to, fadeTime)->setEase(Ease::OutElastic);
}

void AnimatedPopup::Fade(float alpha) {
    // Takes fadeTime, as the slides do, so both end together.
    if (canvasGroup) engine::tween::fade(*canvasGroup, alpha, fadeTime);
}

void AnimatedPopup::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

void AnimatedPopup::SetActive(bool active) {
    if (content) content->setActive(active);
}

float AnimatedPopup::HalfWidth() const { return rectTransform ? rectTransform->sizeDelta.x * 0.5f : 0.0f; }

} // namespace game
