#pragma once

#include "engine/core/World.h"

namespace game {

class GameManager;

// The level's tutorial object (the task list and its counting companion) with the game's
// events that the companion hears, which live in folders the tutorial's cannot include.
void BuildTutorial(engine::World& world, GameManager& manager);

} // namespace game
