#include "game/player/SwimmerHeading.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/player/ThirdPersonController.h"

#include <algorithm>
#include <cmath>

namespace game {

void SwimmerHeading::lateUpdate() {
    const Kestrow::ThirdPersonController* controller = swimmer.get();
    const engine::Object* body = object().parent();
    if (!controller || !body) return;
    const float wanted = controller->_targetRotation - body->transform().eulerAngles().y;
    // The short way round.
    const float gap = std::remainder(wanted - yaw_, 360.0f);
    const float step = degreesPerSecond * engine::Engine::current().clock().deltaTime();
    yaw_ += std::clamp(gap, -step, step);
    object().transform().setLocalEulerAngles({0, yaw_, 0});
}

} // namespace game
