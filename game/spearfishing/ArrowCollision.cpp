/*
 * Clears the arrow's tag before raising the event, so listeners find it already untagged.
 */
#include "game/spearfishing/ArrowCollision.h"

#include "engine/core/Object.h"

namespace game {

void ArrowCollision::onCollisionEnter(engine::Object& other) {
    object().setTag("Untagged");
    onArrowCollision.raise(other);
}

} // namespace game
