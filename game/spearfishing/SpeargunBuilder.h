#pragma once

namespace engine {
class World;
}

namespace game {

class GameManager;

// Puts the speargun on the diver: its component, the hand point, the shot sounds, and the
// crosshair and reload indicator in the middle of the screen; hands the game manager the
// speargun. Needs the diver and the touch controls built first.
void BuildSpeargun(engine::World& world, GameManager& manager);

} // namespace game
