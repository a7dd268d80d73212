#pragma once

namespace engine {
class Automation;
}

namespace engine::render {

class Renderer;

// The `render` member of the state JSON: draw calls, triangles and instances of the last
// frame, the active camera, and the fog.
void addRenderState(Automation& automation, const Renderer& renderer);

} // namespace engine::render
