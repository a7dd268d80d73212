/*
 * Multiplies by frame time, so the turning speed doesn't depend on frame rate.
 */
#include "game/world/RotateBehaviour.h"

#include "engine/core/Engine.h"

namespace game {

void RotateBehaviour::update() { transform().rotate(RotationAmount * engine().clock().deltaTime()); }

} // namespace game
