#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

namespace Kestrow {
class KestrowPlayerInput;
}

// On the touch controls: keeps touch the diver's control scheme for good, so a mouse acting
// as a finger on a control is never taken for a mouse look.
class MobileDisableAutoSwitchControls final : public engine::Component {
public:
    engine::Handle<Kestrow::KestrowPlayerInput> playerInput;

    void start() override;
};

} // namespace game
