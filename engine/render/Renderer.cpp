#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/FrameBuilder.h"

#include <chrono>

namespace engine::render {

namespace {
Renderer* currentRenderer = nullptr;
} // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {
    currentRenderer = this;
    renderHook_ = engine_.phase(FramePhase::Render).subscribe([this] { renderFrame(); });
}

Renderer::~Renderer() {
    if (currentRenderer == this) currentRenderer = nullptr;
}

Renderer* Renderer::current() { return currentRenderer; }

void Renderer::renderFrame() {
    const auto started = std::chrono::steady_clock::now();
    lastFrame_ = FrameBuilder::build(engine_.world(), settings, screenSize_, engine_.clock().time());
    Camera::setCurrent(lastFrame_.camera);
    overlay_.clear();
    overlayPass.raise(overlay_);
    stats_ = lastFrame_.stats;
    for (const QuadBatch::Run& run : overlay_.runs()) {
        ++stats_.drawCalls;
        stats_.triangles += static_cast<long long>(run.vertexCount / 3);
    }
    if (backend_) backend_->draw(lastFrame_, overlay_);
    cpuMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

bool Renderer::screenshot(const std::filesystem::path& file) { return backend_ && backend_->screenshot(file); }

} // namespace engine::render
