#pragma once

namespace engine {
class World;
}

namespace game {

class GameManager;

// The help screen under the view registry, with the first-shot lesson's mask, hint arrow and
// pointing hand over the fire button. Needs the interface and the touch controls built first.
void BuildHelpView(engine::World& world, GameManager& manager);

} // namespace game
