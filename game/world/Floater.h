#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace game {

// Keeps a body afloat: below `floatHeight` over the water line it is pushed up, the harder
// the deeper, and damped by its own rising speed.
class Floater final : public engine::Component {
public:
    float waterLevel = 0;
    float floatHeight = 1.0f;
    glm::vec3 buoyancyCentreOffset{0.0f};
    float bounceDamp = 0.05f;
    float forceFactor = 0;
    bool buoyUp = true;

    void fixedUpdate() override;
    // The force for the action point's height and the body's vertical speed; zero when none.
    glm::vec3 Uplift(float actionHeight, float verticalVelocity, const glm::vec3& gravity);
};

} // namespace game
