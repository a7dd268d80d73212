#include "game/player/SwimmerHeading.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/player/KestrowInputs.h"
#include "game/player/ThirdPersonController.h"

#include <algorithm>
#include <cmath>

namespace game {

// Swimming, the figure turns to where he swims; at rest, to where the view looks (the locked
// fish, while locked), so the speargun points into the scene and never at the lens.
float SwimmerHeading::WantedYaw(const Kestrow::ThirdPersonController& controller, const engine::Object& body) const {
    const auto* inputs = body.getComponent<Kestrow::KestrowInputs>();
    const engine::Object* view = controller._mainCamera.get();
    const bool resting = !inputs || (inputs->move.x == 0.0f && inputs->move.y == 0.0f);
    if (resting && view) return view->transform().eulerAngles().y;
    return controller._targetRotation;
}

float SwimmerHeading::WorldYaw() const { return object().transform().eulerAngles().y; }

void SwimmerHeading::lateUpdate() {
    const Kestrow::ThirdPersonController* controller = swimmer.get();
    const engine::Object* body = object().parent();
    if (!controller || !body) return;
    const float wanted = WantedYaw(*controller, *body) - body->transform().eulerAngles().y;
    // The short way round.
    const float gap = std::remainder(wanted - yaw_, 360.0f);
    const float step = degreesPerSecond * engine::Engine::current().clock().deltaTime();
    yaw_ += std::clamp(gap, -step, step);
    object().transform().setLocalEulerAngles({0, yaw_, 0});
}

} // namespace game
