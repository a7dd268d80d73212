#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace game {

// Turns about its own axes by `RotationAmount` degrees a second.
class RotateBehaviour final : public engine::Component {
public:
    glm::vec3 RotationAmount{0.0f};

    void update() override;
};

} // namespace game
