#pragma once

#include "engine/render/RenderFrame.h"

namespace engine {
class World;
}

namespace engine::render {

// Gathers what the active camera sees into a RenderFrame: frame uniforms from the settings,
// lights and camera; mesh renderers grouped by mesh and material; particles and lines as
// world-space geometry; and the draw-call and triangle counts this adds up to.
class FrameBuilder {
public:
    static RenderFrame build(const World& world, const RenderSettings& settings, glm::ivec2 screenSize, double time);

    // Full-screen passes beside the scene's draws: the sky, and the final composite (with the
    // depth-of-field blur when on).
    static int passDrawCalls(const RenderFrame& frame);
};

} // namespace engine::render
