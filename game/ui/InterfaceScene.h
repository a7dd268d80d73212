#pragma once

#include "engine/core/World.h"

namespace game {

class GameManager;

// The game's interface: the view registry with its screens and, above it, the popups; both
// handed to the game manager.
void BuildInterface(engine::World& world, GameManager& manager);

// A screen-space canvas that survives level loads, whose children fit the safe area
// (notches, rounded corners); returns the safe area's object.
engine::Object* SafeCanvas(engine::World& world, const char* name, int sortingOrder);

} // namespace game
