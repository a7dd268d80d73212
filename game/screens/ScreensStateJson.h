#pragma once

#include "engine/automation/Automation.h"

namespace game {

// The state section "spin": the lucky wheel's angle, whether it turns, the winning segment of
// the last finished spin and the eight prizes, so a draw is checked without pixels.
void AddScreensState(engine::Automation& automation);

} // namespace game
