#pragma once

#include <glm/vec3.hpp>

namespace game {

// How a rival swims at its fish, one frame at a time: shoot when the fish is ahead and in
// range, otherwise turn toward it (a limited turn per frame) while swimming forward.
struct RivalSteering {
    struct Step {
        bool shoot = false;
        bool turned = false;
        glm::vec3 forward{0, 0, 1}; // the heading to swim along this frame
    };

    // Degrees between two directions; 0 when either has no length.
    static float AngleDegrees(const glm::vec3& a, const glm::vec3& b);
    // `forward` turned toward `to` by at most `maxRadians`, keeping its length.
    static glm::vec3 RotateToward(const glm::vec3& forward, const glm::vec3& to, float maxRadians);
    static Step Steer(const glm::vec3& forward, const glm::vec3& toTarget, float range, float aimDegrees, float maxRadians);
};

} // namespace game
