#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Object;
}

namespace game {

namespace Kestrow {
class ThirdPersonController;
}

// On the swimming figure's pivot: turns the figure, not the diver's body, at a swimmer's pace
// towards the way the diver swims, or at rest towards the view, so it never swims sideways
// or backwards and never shows its face to the camera.
class SwimmerHeading final : public engine::Component {
public:
    engine::Handle<Kestrow::ThirdPersonController> swimmer;
    float degreesPerSecond = 270.0f;

    void lateUpdate() override;
    // Where the figure faces, in degrees of world yaw.
    float WorldYaw() const;

private:
    float WantedYaw(const Kestrow::ThirdPersonController& controller, const engine::Object& body) const;

    float yaw_ = 0.0f; // relative to the body
};

} // namespace game
