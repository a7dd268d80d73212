/*
 * Runs a toast as one routine: it slides and fades in, shakes its parts after half a second, waits
 * out the delay and closes.
 */
#include "game/ui/SideToast.h"

#include "engine/tween/Tweens.h"

namespace game {

engine::Routine SideToast::ShowRoutine(bool releaseAtOnce) {
    // Otherwise nothing here raises the closed signal.
    if (releaseAtOnce) RaiseClosed();
    SetAlpha(0.0f);
    if (rectTransform) rectTransform->anchoredPosition.x = -initPos;
    SlideX(-HalfWidth());
    Fade(1.0f);
    co_await engine::seconds(0.5);
    for (engine::Object* part : ShakenParts()) engine::tween::shakeScale(*part, 0.5f, shakeSize);
    co_await engine::seconds(delay);
    Close();
}

void SideToast::Close() {
    SetAlpha(1.0f);
    if (rectTransform) rectTransform->anchoredPosition.x = -HalfWidth();
    SlideX(initPos);
    Fade(0.0f);
    SetActive(false);
}

} // namespace game
