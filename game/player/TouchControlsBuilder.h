#pragma once

namespace engine {
class World;
}

namespace game {

class GameManager;

// The on-screen controls of the swimming diver, within thumb reach on wide and tall phones:
// the joystick lower left, the look zone over the right of the screen, rise, sink and fire
// lower right. They write the diver's input state, which the game manager must hold already.
void BuildTouchControls(engine::World& world, GameManager& manager);

} // namespace game
