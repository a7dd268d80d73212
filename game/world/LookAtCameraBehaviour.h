#pragma once

#include "engine/core/Component.h"

namespace game {

// Turns about the vertical axis to face the camera that is rendering.
class LookAtCameraBehaviour final : public engine::Component {
public:
    void update() override;
};

} // namespace game
