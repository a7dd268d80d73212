#include "game/player/KestrowInputs.h"

#include "engine/core/Engine.h"

namespace game::Kestrow {

void KestrowInputs::SetCursorState(bool locked) { engine::Engine::current().input().setPointerLocked(locked); }

} // namespace game::Kestrow
