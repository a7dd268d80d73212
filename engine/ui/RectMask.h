#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Clips everything below this element to its rectangle, for drawing and for the raycast.
class RectMask : public Component {};

} // namespace engine::ui
