#pragma once

#include "engine/core/Event.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSettings.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace engine {
class Engine;
}

namespace engine::render {

// The rendering module: in the engine's Render phase it prepares the active camera's frame
// and hands it, with the overlay quads, to the GPU backend when there is one. Without a
// backend nothing is drawn: the phase only names the current camera, and the frame is
// prepared when it is first read (the state's `render` member), from the world as that
// Render phase left it.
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
    const RenderFrame& lastFrame() const {
        preparePending();
        return lastFrame_;
    }
    // Draw calls and triangles of the last frame, overlay included.
    const RenderStats& stats() const {
        preparePending();
        return stats_;
    }
    // CPU milliseconds the last frame took to prepare and submit.
    double cpuMilliseconds() const {
        preparePending();
        return cpuMilliseconds_;
    }
    // Prepares the last Render phase's frame now if it was left for its first reader; call
    // before the world changes outside the frame loop (a script's command), so the frame
    // still shows what that phase saw.
    void preparePending() const;

    bool screenshot(const std::filesystem::path& file);

private:
    // Builds the frame and the overlay of `time` at `screenSize` (the Render phase's).
    void prepare(double time, glm::ivec2 screenSize) const;

    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    Subscription renderHook_;
    glm::ivec2 screenSize_{1280, 720};
    // The frame and what it adds up to are a cache of the last Render phase, filled in on
    // first read without a backend.
    mutable RenderFrame lastFrame_;
    mutable QuadBatch overlay_;
    mutable RenderStats stats_;
    mutable double cpuMilliseconds_ = 0;
    struct PendingFrame {
        double time;
        glm::ivec2 screenSize;
    };
    mutable std::optional<PendingFrame> pending_;
};

} // namespace engine::render
