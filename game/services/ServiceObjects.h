#pragma once

namespace engine {
class World;
}

namespace game {

// Creates the game-wide services that live through every scene: the platform facade with
// its provider, the analytics facade with its provider, the localization manager, and the
// advertisement service with its provider and ad SDK.
void BuildServiceObjects(engine::World& world);

} // namespace game
