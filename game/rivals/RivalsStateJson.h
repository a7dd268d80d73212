#pragma once

namespace engine {
class Automation;
}

namespace game {

// The state dump's "rivals" (each rival diver's kind, name, rating, status, target fish,
// harpoon, position, seat and catch) and "tournament" (mode, panel, clock, beeps, standings,
// bars, results).
void AddRivalsState(engine::Automation& automation);

} // namespace game
