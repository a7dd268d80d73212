/*
 * Runs once in each Render phase and takes one of two paths. With a backend it builds the frame
 * and overlay, makes the frame's camera current and draws at once. Without one it picks the camera
 * and stores only the time and screen size, and the first reader of the frame, statistics or
 * timing triggers the build through the same `prepare`.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/FrameBuilder.h"

#include <chrono>
#include <utility>

namespace engine::render {

namespace {
Renderer* currentRenderer = nullptr;
} // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {
    currentRenderer = this;
    renderHook_ = engine_.phase(FramePhase::Render).subscribe([this] { renderFrame(); });
}

Renderer::~Renderer() {
    // A renderer built later has already taken the pointer over, so only the current one may clear
    // it.
    if (currentRenderer == this) currentRenderer = nullptr;
}

Renderer* Renderer::current() { return currentRenderer; }

void Renderer::renderFrame() {
    if (!backend_) {
        Camera::setCurrent(Camera::pickActive(engine_.world().findComponents<Camera>()));
        pending_ = PendingFrame{engine_.clock().time(), screenSize_};
        return;
    }
    // A frame left from before the backend was set must not be built later over this newer one.
    pending_.reset();
    const auto started = std::chrono::steady_clock::now();
    prepare(engine_.clock().time(), screenSize_);
    Camera::setCurrent(lastFrame_.camera);
    backend_->draw(lastFrame_, overlay_);
    cpuMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void Renderer::preparePending() const {
    if (!pending_) return;
    // Emptied before preparing, so an overlay subscriber that reads the statistics meanwhile does
    // not start the build again.
    const PendingFrame frame = *std::exchange(pending_, std::nullopt);
    const auto started = std::chrono::steady_clock::now();
    prepare(frame.time, frame.screenSize);
    cpuMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void Renderer::prepare(double time, glm::ivec2 screenSize) const {
    lastFrame_ = FrameBuilder::build(engine_.world(), settings, screenSize, time);
    overlay_.clear();
    overlayPass.raise(overlay_);
    stats_ = lastFrame_.stats;
    for (const QuadBatch::Run& run : overlay_.runs()) {
        ++stats_.drawCalls;
        // Overlay runs are plain triangle lists: 12 vertices add one draw call and 4 triangles.
        stats_.triangles += static_cast<long long>(run.vertexCount / 3);
    }
}

bool Renderer::screenshot(const std::filesystem::path& file) { return backend_ && backend_->screenshot(file); }

} // namespace engine::render
