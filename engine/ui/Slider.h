#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

// A value in [minValue, maxValue] set by pressing or dragging along the slider's width;
// the fill spans from the left to the value and the handle sits at it.
class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); raises onValueChanged when it moves.
    void setValue(float value, bool notify = true);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;

    void start() override { updateVisuals(); }

protected:
    bool wants(PointerEventKind kind) const override { return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag; }
    void handle(PointerEventKind kind, const PointerEvent& event) override;

private:
    void updateVisuals();
    float value_ = 0.0f;
};

} // namespace engine::ui
