#pragma once

namespace engine {
class Automation;
}

namespace game {

// The state JSON member "equipment": the diver's, the pocket's and the backpack's trees.
void AddEquipmentState(engine::Automation& automation);

} // namespace game
