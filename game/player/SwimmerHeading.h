#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

namespace Kestrow {
class ThirdPersonController;
}

// On the swimming figure's pivot: turns the figure, not the diver's body, towards the way the
// diver last swam, so it never swims sideways or backwards after the camera turned.
class SwimmerHeading final : public engine::Component {
public:
    engine::Handle<Kestrow::ThirdPersonController> swimmer;
    float degreesPerSecond = 270.0f;

    void lateUpdate() override;

private:
    float yaw_ = 0.0f; // relative to the body
};

} // namespace game
