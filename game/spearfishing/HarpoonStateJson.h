#pragma once

namespace engine {
class Automation;
}

namespace game {

class DebugActions;

// The state JSON member "harpoon": the cycle's state (HarpoonState as a number), the id of the
// fish locked or shot at (null when none), the reload indicator's fill and the speargun
// model's animator (state, the "Swim" and "Death" bools, the last trigger); and "help": the
// first-shot lesson running, its mask and its hand shown.
void AddHarpoonState(engine::Automation& automation);

// `debug fish-ahead DIST [N]`: puts fish N of the spawner (the first by default) DIST units
// from the diver on the line through the screen centre, broadside on and heading off to one
// side, so a script can bring a fish under the crosshair at a known range.
// `debug durability N`: sets the held speargun's durability (saved).
void AddHarpoonDebugActions(DebugActions& actions);

} // namespace game
