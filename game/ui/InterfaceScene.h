#pragma once

#include "engine/core/World.h"

namespace game {

class GameManager;

// The game's interface: the view registry with its screens and, above it, the popups; both
// handed to the game manager.
void BuildInterface(engine::World& world, GameManager& manager);

} // namespace game
