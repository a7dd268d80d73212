#pragma once

namespace engine {
class Automation;
}

namespace game {

class DebugActions;

// Script commands `stick X Y` (hold the movement joystick, 0 0 releases) and `look DX DY`
// (one drag across the look zone): they go through the on-screen controls, so they reach
// the diver's input state exactly as a finger does.
void AddPlayerCommands(engine::Automation& automation);

// `debug swim X Y Z`: puts the diver in the water there and starts swimming, with the main
// camera following, as if the dive from the boat had just ended.
void AddPlayerDebugActions(DebugActions& actions);

} // namespace game
