/*
 * Moves its object along a sine of game time round the height stored by start, and passes each
 * vertical step on to the riders.
 */
#include "game/world/BoatBobbing.h"

#include "engine/core/Engine.h"

#include <cmath>

namespace game {

void BoatBobbing::start() { initialPosition = transform().position(); }

float BoatBobbing::HeightAt(double t) const {
    return initialPosition.y + amplitude * static_cast<float>(std::sin(t * frequency));
}

void BoatBobbing::update() {
    const float before = transform().position().y;
    // Riders get only the difference: from 2.0 to 2.1 lifts them 0.1, keeping their own offsets.
    const float after = HeightAt(engine().clock().time());
    transform().setPosition({initialPosition.x, after, initialPosition.z});
    if (riding && !riding()) return;
    for (const auto& rider : riders) {
        if (rider) rider->transform().translate({0, after - before, 0});
    }
}

} // namespace game
