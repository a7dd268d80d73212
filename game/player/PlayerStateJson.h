#pragma once

namespace engine {
class Automation;
}

namespace game {

// The state JSON members of the diver: "player" (where it is, how it swims, its input state)
// and "params" (its effective parameters).
void AddPlayerState(engine::Automation& automation);

} // namespace game
