#pragma once

#include "engine/ui/UiComponent.h"

namespace engine::ui {

// Keeps this element's RectTransform on the screen's safe area (clear of notches and
// rounded corners); put it on a full-screen panel directly under a screen-space canvas.
class SafeAreaFitter : public UiComponent {
public:
    UiRole uiRole() const override { return UiRole::SafeArea; }
};

} // namespace engine::ui
