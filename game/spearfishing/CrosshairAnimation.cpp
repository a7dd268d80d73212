/*
 * Sets startScale at once, then tweens to endScale and back without end, each way taking half of
 * duration, 0.25 s by default.
 */
#include "game/spearfishing/CrosshairAnimation.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

namespace game {

void CrosshairAnimation::start() {
    object().transform().setLocalScale(glm::vec3(startScale));
    pulse_ = engine::tween::scale(object(), endScale, duration / 2)->setLoops(-1, engine::tween::LoopType::Yoyo);
}

} // namespace game
