#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/player/PlayerAreaType.h"

namespace game {

// One attachment point of a figure: what it is and the object things hang on.
struct PlayersArea {
    PlayerAreaType playerAreaType = PlayerAreaType::None;
    engine::Handle<engine::Object> parent;
};

} // namespace game
