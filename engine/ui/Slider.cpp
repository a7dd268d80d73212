/*
 * Maps a pointer's x position on the slider's rectangle to a value, and that value to anchors for
 * the fill and the knob. handle ends in setValue, the one place that changes value_, updates the
 * visuals and then raises the event.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::normalizedValue() const {
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::setValue(float value, bool notify) {
    // std::clamp needs its low bound first, so the limits are sorted in case they are given in
    // reverse.
    float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Slider::handle(PointerEventKind kind, const PointerEvent& event) {
    if (kind != PointerEventKind::Down && kind != PointerEventKind::Drag) return;
    const RectTransform* rect = object().getComponent<RectTransform>();
    if (!rect) return;
    const auto local = rect->screenToLocal(event.position);
    if (!local || rect->rect().size.x <= 0.0f) return;
    // With the left edge at -100 and a width of 200, x = 50 gives 0.75, or 7.5 on a 0 to 10 range.
    const float t = std::clamp((local->x - rect->rect().min.x) / rect->rect().size.x, 0.0f, 1.0f);
    setValue(minValue + (maxValue - minValue) * t);
}

void Slider::updateVisuals() {
    const float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0.0f, 0.0f};
        fill->anchorMax = {t, 1.0f};
        fill->anchoredPosition = {0.0f, 0.0f};
        fill->sizeDelta = {0.0f, 0.0f};
    }
    if (RectTransform* knob = handleRect.get()) {
        knob->anchorMin = {t, 0.0f};
        knob->anchorMax = {t, 1.0f};
        knob->anchoredPosition.x = 0.0f;
    }
}

} // namespace engine::ui
