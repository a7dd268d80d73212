#pragma once

#include <glm/glm.hpp>

namespace engine::render {

// Linear fog: none up to `start`, full `color` from `end` on.
struct Fog {
    bool enabled = false;
    glm::vec4 color{0.7f, 0.8f, 0.9f, 1.0f};
    float start = 0;
    float end = 300;

    // 0 (clear) to 1 (only fog) at a distance from the camera.
    float amountAt(float distance) const;
};

// Scene-wide looks: fog, ambient light and the sky that cameras clearing to the sky show.
struct RenderSettings {
    Fog fog;
    glm::vec3 ambientColor{0.35f, 0.4f, 0.45f};
    glm::vec4 skyZenith{0.22f, 0.45f, 0.78f, 1.0f};
    glm::vec4 skyHorizon{0.78f, 0.86f, 0.92f, 1.0f};
};

} // namespace engine::render
