/*
 * Works out one frame of a rival's swim with plain vector arithmetic. Steer measures the angle to
 * the target and then shoots, turns through RotateToward or keeps the heading. No state is held
 * between calls, so a turn continues only if the caller passes the returned heading back in.
 */
#include "game/rivals/RivalSteering.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kTiny = 1e-12f;
}

float RivalSteering::AngleDegrees(const glm::vec3& a, const glm::vec3& b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (lengths < kTiny) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

glm::vec3 RivalSteering::RotateToward(const glm::vec3& forward, const glm::vec3& to, float maxRadians) {
    const float length = glm::length(forward);
    if (length < kTiny || glm::dot(to, to) < kTiny) return forward;
    const glm::vec3 from = forward / length;
    const glm::vec3 goal = glm::normalize(to);
    const float angle = std::acos(std::clamp(glm::dot(from, goal), -1.0f, 1.0f));
    if (angle <= maxRadians) return goal * length;
    // The turn's plane; straight behind, any axis across the heading will do.
    glm::vec3 axis = glm::cross(from, goal);
    if (glm::dot(axis, axis) < kTiny) axis = glm::cross(from, std::abs(from.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
    axis = glm::normalize(axis);
    // Unit length and square to the heading, on the goal's side: heading (0,0,1) and goal (1,0,0)
    // give axis (0,1,0) and across (1,0,0).
    const glm::vec3 across = glm::cross(axis, from);
    return (from * std::cos(maxRadians) + across * std::sin(maxRadians)) * length;
}

RivalSteering::Step RivalSteering::Steer(const glm::vec3& forward, const glm::vec3& toTarget, float range, float aimDegrees,
                                         float maxRadians) {
    Step step;
    step.forward = forward;
    const float angle = AngleDegrees(forward, toTarget);
    if (angle <= aimDegrees && glm::length(toTarget) <= range) {
        step.shoot = true;
        return step;
    }
    // A target within the aim angle but out of range gets neither a shot nor a turn.
    if (angle > aimDegrees) {
        step.forward = RotateToward(forward, toTarget, maxRadians);
        step.turned = true;
    }
    return step;
}

} // namespace game
