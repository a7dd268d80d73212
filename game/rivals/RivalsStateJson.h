#pragma once

namespace engine {
class Automation;
}

namespace game {

class DebugActions;

// The state dump's "rivals" (each rival diver's kind, name, rating, status, target fish,
// harpoon, position, seat and catch) and "tournament" (mode, panel, clock, beeps, standings,
// bars, results).
void AddRivalsState(engine::Automation& automation);
// `debug watch-rival N`: the lake camera a few metres behind rival N, looking where it swims.
void AddRivalsDebugActions(DebugActions& actions);

} // namespace game
