/*
 * Registers the names of the two game layers with physics.
 */
#include "game/world/GameLayers.h"

#include "engine/physics/PhysicsLayers.h"

namespace game {

void GameLayers::Name(engine::PhysicsLayers& layers) {
    layers.setName(kPlane, "plane");
    layers.setName(kEnemy, "enemy");
}

} // namespace game
