#pragma once

#include "engine/ui/UiComponent.h"

namespace engine::ui {

// Clips everything below this element to its rectangle, for drawing and for the raycast.
class RectMask : public UiComponent {
public:
    UiRole uiRole() const override { return UiRole::Mask; }
};

} // namespace engine::ui
