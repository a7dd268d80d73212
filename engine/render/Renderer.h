#pragma once

#include "engine/core/Event.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"

#include <filesystem>
#include <memory>

namespace engine {
class Engine;
}

namespace engine::render {

// The rendering module: in the engine's Render phase it prepares the active camera's frame
// and hands it, with the overlay quads, to the GPU backend when there is one.
class Renderer {
public:
    explicit Renderer(Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer of the running game, or null.
    static Renderer* current();

    RenderSettings settings;

    void setBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
    bool hasBackend() const { return backend_ != nullptr; }
    void setScreenSize(glm::ivec2 size) { screenSize_ = size; }
    glm::ivec2 screenSize() const { return screenSize_; }

    // Raised each frame after the 3D scene is prepared: a 2D pass (the interface canvas)
    // adds its quads here; they are drawn over the scene and cleared afterwards.
    Event<QuadBatch&> overlayPass;

    // Prepares and draws one frame now (the Render phase calls this).
    void renderFrame();
    const RenderFrame& lastFrame() const { return lastFrame_; }
    // Draw calls and triangles of the last frame, overlay included.
    const RenderStats& stats() const { return stats_; }
    // CPU milliseconds the last frame took to prepare and submit.
    double cpuMilliseconds() const { return cpuMilliseconds_; }

    bool screenshot(const std::filesystem::path& file);

private:
    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    Subscription renderHook_;
    glm::ivec2 screenSize_{1280, 720};
    RenderFrame lastFrame_;
    QuadBatch overlay_;
    RenderStats stats_;
    double cpuMilliseconds_ = 0;
};

} // namespace engine::render
