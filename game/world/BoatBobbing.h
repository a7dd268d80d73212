#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace game {

// Rises and sinks its object on the waves round the place it started from; whatever rides
// on it (the seated diver) goes up and down with it while `riding` says so.
class BoatBobbing final : public engine::Component {
public:
    float amplitude = 0.5f;
    float frequency = 1.0f;
    glm::vec3 initialPosition{0.0f};
    std::vector<engine::Handle<engine::Object>> riders;
    std::function<bool()> riding;

    void start() override;
    void update() override;
    // The height at game time `t`.
    float HeightAt(double t) const;
};

} // namespace game
