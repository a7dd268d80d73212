#pragma once

namespace engine {
class Automation;
}

namespace game {

class DebugActions;

// The state JSON member "harpoon": the cycle's state (HarpoonState as a number), the id of the
// fish locked or shot at (null when none) and the reload indicator's fill.
void AddHarpoonState(engine::Automation& automation);

// `debug fish-ahead DIST [N]`: puts fish N of the spawner (the first by default) DIST units
// from the diver on the line through the screen centre, broadside on and heading off to one
// side, so a script can bring a fish under the crosshair at a known range.
void AddHarpoonDebugActions(DebugActions& actions);

} // namespace game
