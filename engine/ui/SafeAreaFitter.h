#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Keeps this element's RectTransform on the screen's safe area (clear of notches and
// rounded corners); put it on a full-screen panel directly under a screen-space canvas.
class SafeAreaFitter : public Component {};

} // namespace engine::ui
