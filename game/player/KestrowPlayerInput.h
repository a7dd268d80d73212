#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/vec2.hpp>

namespace game::Kestrow {

class KestrowInputs;

// The keys, mouse and gamepad as input actions: each frame the device state is compared with
// the last one and a change is delivered to the diver's input state, so devices at rest leave
// what the on-screen controls wrote alone. Runs before the swimming controller.
class KestrowPlayerInput final : public engine::Component {
public:
    // Mouse pixels and full stick deflection to look input.
    float pointerLookScale = 6.0f;
    float stickLookScale = 150.0f;
    // Left off, a held mouse switches to the mouse scheme, where dragging looks; set (by the
    // touch controls), touch stays the scheme and a held mouse is only a finger.
    bool neverAutoSwitchControlSchemes = false;

    void awake() override;
    void update() override;

private:
    engine::Handle<KestrowInputs> inputs_;
    glm::vec2 lastMove_{0.0f};
    glm::vec2 lastLook_{0.0f};
    bool lastUp_ = false;
    bool lastDown_ = false;
};

} // namespace game::Kestrow
