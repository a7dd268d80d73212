#pragma once

namespace engine {
class World;
}

namespace game {

class GameManager;

// The diver's air model on the diver, with what it shows: the HUD's oxygen bar, the three
// full-screen warnings and the drowned screen with its revive and give-up buttons.
void BuildPlayerHealth(engine::World& world, GameManager& manager);

} // namespace game
