/*
 * Sets one flag on the bound input component at start, skipping an empty handle.
 */
#include "game/player/MobileDisableAutoSwitchControls.h"

#include "game/player/KestrowPlayerInput.h"

namespace game {

void MobileDisableAutoSwitchControls::start() {
    if (Kestrow::KestrowPlayerInput* input = playerInput.get()) input->neverAutoSwitchControlSchemes = true;
}

} // namespace game
