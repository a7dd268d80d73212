#pragma once

#include <filesystem>
#include <glm/vec2.hpp>

namespace engine {

class Engine;

// A backend that runs the engine: headless (no window, fixed frame time) or a real window.
class Platform {
public:
    virtual ~Platform() = default;

    virtual bool headless() const = 0;
    // Reads device events into the engine's input and lifecycle state.
    virtual void pollEvents(Engine& engine) = 0;
    // Unscaled seconds the coming frame advances by.
    virtual double nextFrameTime() = 0;
    // Shows the rendered frame and keeps the frame cap.
    virtual void present() {}
    // Writes the last rendered frame as PNG; false where nothing is drawn.
    virtual bool screenshot(const std::filesystem::path& /*file*/) { return false; }
    // Drawable size in pixels.
    virtual glm::ivec2 screenSize() const = 0;
};

} // namespace engine
