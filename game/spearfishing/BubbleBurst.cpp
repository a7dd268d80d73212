/*
 * Emits count particles once at start, or nothing when its object has no particle system.
 */
#include "game/spearfishing/BubbleBurst.h"

#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void BubbleBurst::start() {
    if (auto* particles = object().getComponent<engine::render::ParticleSystem>()) particles->emit(count);
}

} // namespace game
