#pragma once

#include "engine/platform/Platform.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
union SDL_Event;
struct _SDL_GameController;

namespace engine {

// A real window through SDL2 with an OpenGL 3.3 core context: vsync plus a frame cap,
// keyboard, mouse (as one touch), touches, gamepads and the back key fed into the engine's
// input, and the window's and the system's lifecycle events raised as application pause
// and focus.
class SdlPlatform final : public Platform {
public:
    struct Settings {
        glm::ivec2 size{1280, 720};
        int frameCap = 60;
        std::string title = "Deepline";
        // Game time each frame steps whatever the wall clock does (tests that must not depend
        // on the machine's speed); unset, frames step the time that passed.
        std::optional<double> fixedFrameTime{};
    };

    // Null, with a one-line reason in `error`, when there is no display or the GL on offer
    // is older than 3.3.
    static std::unique_ptr<SdlPlatform> open(const Settings& settings, std::string& error);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool headless() const override { return false; }
    void pollEvents(Engine& engine) override;
    double nextFrameTime() override;
    void present() override;
    bool screenshot(const std::filesystem::path& file) override;
    glm::ivec2 screenSize() const override;

    // Who writes screenshots of the last frame: the renderer.
    void setScreenshotSource(std::function<bool(const std::filesystem::path&)> source) { screenshotSource_ = std::move(source); }

private:
    SdlPlatform(SDL_Window* window, void* context, const Settings& settings);

    void handle(const SDL_Event& event, Engine& engine);
    void handleWindowEvent(const SDL_Event& event, Engine& engine);
    void handlePointer(const SDL_Event& event, Engine& engine);
    void handleController(const SDL_Event& event, Engine& engine);
    void readControllerSticks(Engine& engine);
    int touchIdFor(std::int64_t finger);

    SDL_Window* window_;
    void* context_;
    double frameCapSeconds_;
    std::optional<double> fixedFrameTime_;
    std::uint64_t lastFrameCounter_ = 0;
    std::uint64_t lastPresentCounter_ = 0;
    std::map<std::int64_t, int> fingerIds_;
    int nextTouchId_ = 1;
    _SDL_GameController* controller_ = nullptr;
    std::function<bool(const std::filesystem::path&)> screenshotSource_;
};

} // namespace engine
