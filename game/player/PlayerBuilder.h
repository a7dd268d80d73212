#pragma once

namespace engine {
class World;
}

namespace game {

class GameManager;

// Builds the diver into the scene being built and hands the game manager its parts.
void BuildPlayer(engine::World& world, GameManager& manager);

} // namespace game
