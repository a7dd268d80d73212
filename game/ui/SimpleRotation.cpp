/*
 * Turns the icon one step each time the interval has passed; ten steps of 36 degrees make a full
 * circle.
 */
#include "game/ui/SimpleRotation.h"

#include "engine/core/Engine.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void SimpleRotation::start() { _startTime = engine().clock().time(); }

void SimpleRotation::update() {
    const double now = engine().clock().time();
    if (!_mainIcon || now - _startTime < _timeStep) return;
    engine::Transform& transform = _mainIcon->transform();
    transform.setLocalRotation(transform.localRotation() * glm::angleAxis(glm::radians(_oneStepAngle), glm::vec3(0, 0, 1)));
    // Counting from now means a long frame is not caught up.
    _startTime = now;
}

} // namespace game
