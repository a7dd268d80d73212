/*
 * Drives tail and body from one sine wave each frame and adds a short nod whenever the fish's eat
 * counter has changed.
 */
#include "game/world/FishSwim.h"

#include "engine/core/Engine.h"
#include "game/world/FishNPC.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace game {

void FishSwim::start() {
    fish_ = object().getComponentInParent<FishNPC>();
    // Fish of one kind do not beat in step.
    phase_ = engine().random().range(0.0f, glm::two_pi<float>());
}

void FishSwim::update() {
    const float dt = engine().clock().deltaTime();
    const bool fast = fish_ && fish_->fastSwim;
    // Wrapped to one turn so that the phase does not lose float precision as it grows.
    phase_ = std::fmod(phase_ + dt * glm::two_pi<float>() * beatsPerSecond * (fast ? kFastBeat : 1.0f), glm::two_pi<float>());
    const float wave = std::sin(phase_);
    if (tail) tail->transform().setLocalEulerAngles({0, wave * tailSwing, 0});
    if (fish_ && fish_->eatCount != eatsSeen_) {
        eatsSeen_ = fish_->eatCount;
        eatLeft_ = kEatSeconds;
    }
    float nod = 0;
    if (eatLeft_ > 0) {
        eatLeft_ = std::max(0.0f, eatLeft_ - dt);
        // Half a sine wave: 0 at the start, 18 degrees with 0.175 s left, 0 again at the end.
        nod = std::sin((1 - eatLeft_ / kEatSeconds) * glm::pi<float>()) * 18.0f;
    }
    if (body) body->transform().setLocalEulerAngles({nod, -wave * tailSwing * 0.2f, 0});
}

} // namespace game
