#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PopUpBase.h"

namespace game {

// What the sliding, fading popups share: the panel, its fading group, its rest height and
// the timing fields. Every slide uses an out-elastic ease.
//
// Timing rule: a tween runs alongside the routine that started it, so tween times never add
// to the waits. A toast's time on screen is the sum of its waits alone (a congratulation
// closes 0.5 + 5 s after it opened, a dialog holds the queue 0.5 + 10 s, a middle tip stays
// 0.5 + 4 s).
class AnimatedPopup : public PopUpBase {
public:
    engine::Handle<engine::Object> content;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::RectTransform> rectTransform;
    float startPos = 0.0f;
    float fadeTime = 1.0f;
    float delay = 5.0f;
    float initPos = 700.0f;
    float shakeSize = 2.0f;

    bool IsShowing() const override { return content && content->activeSelf(); }

protected:
    // Reads the panel's rest height the first time only, so a second registration at the next
    // level start never moves the rest further away.
    void CaptureRestHeight();
    void SlideY(float to);
    void SlideX(float to);
    void Fade(float alpha);
    void SetAlpha(float alpha);
    void SetActive(bool active);
    float HalfWidth() const;

private:
    bool restCaptured_ = false;
};

} // namespace game
