#pragma once

namespace engine {
class World;
}

namespace game {

class GameManager;

// Puts the rivals and the tournament into the scene being built: the rival and row
// templates, the seats on the boat, the tournament with its standings panel, the lobby, the
// result table, and the side menu's entry that starts a tournament.
void BuildRivals(engine::World& world, GameManager& manager);

} // namespace game
