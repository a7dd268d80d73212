#include "game/player/PlayerBuilder.h"

#include "engine/core/World.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerParams.h"

namespace game {

void BuildPlayer(engine::World& world, GameManager& manager) {
    engine::Object* diver = world.create("Player");
    diver->setTag("Player");
    manager.player = diver;
    manager.playersParams = diver->addComponent<PlayerParams>();
}

} // namespace game
