#pragma once

namespace engine {
class Automation;
}

namespace game {

// The state JSON members of the diver: "params" (the effective parameters).
void AddPlayerState(engine::Automation& automation);

} // namespace game
