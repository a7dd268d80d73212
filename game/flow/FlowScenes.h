#pragma once

namespace engine {
class Engine;
}

namespace game {

// Registers the boot scene, "Initial" and the level scenes.
void RegisterFlowScenes(engine::Engine& engine);

} // namespace game
