/*
 * Runs the engine in an SDL window with an OpenGL 3.3 core context and turns SDL events into input
 * and lifecycle state. open() either returns a ready platform, which owns the window and context
 * until its destructor, or null with a message in `error`. Each pollEvents() drains the queue
 * through handle(), which hands window, controller and pointer events to their own handlers, then
 * reads the sticks and matches the mouse mode to the pointer lock. nextFrameTime() and present()
 * keep separate counters, one for game time and one for the frame cap.
 */
#include "engine/platform/SdlPlatform.h"

#include "engine/core/Engine.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>
#include <optional>

namespace engine {

namespace {

constexpr int kMouseTouchId = 0; // fingers are numbered from 1
constexpr float kStickDeadZone = 0.15f;
constexpr double kLongestFrame = 0.25; // a stall (dragging the window) is not replayed as game time

// Scancodes name physical positions, so the movement keys stay in place on other layouts: on
// AZERTY the key that types Z still moves forward. The back key of mobile devices is recognised by
// its keycode instead. Keys without a binding give nullopt and are ignored.
std::optional<Key> keyFor(SDL_Scancode code, SDL_Keycode sym) {
    if (sym == SDLK_AC_BACK) return Key::Back;
    switch (code) {
    case SDL_SCANCODE_ESCAPE: return Key::Back;
    case SDL_SCANCODE_SPACE: return Key::Fire;
    case SDL_SCANCODE_E: return Key::Up;
    case SDL_SCANCODE_Q: return Key::Down;
    case SDL_SCANCODE_W:
    case SDL_SCANCODE_UP: return Key::MoveForward;
    case SDL_SCANCODE_S:
    case SDL_SCANCODE_DOWN: return Key::MoveBackward;
    case SDL_SCANCODE_A:
    case SDL_SCANCODE_LEFT: return Key::MoveLeft;
    case SDL_SCANCODE_D:
    case SDL_SCANCODE_RIGHT: return Key::MoveRight;
    case SDL_SCANCODE_V: return Key::SwapCamera;
    default: return std::nullopt;
    }
}

std::optional<Key> buttonFor(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::Fire;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: return Key::Back;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::Up;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::MoveForward;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::MoveBackward;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::MoveLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::MoveRight;
    default: return std::nullopt;
    }
}

float stickValue(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    // SDL's axis runs from -32768 to 32767, so the lowest value lands just below -1 and needs the
    // clamp. A raw 3000 is about 0.09 and falls in the dead zone; 16384 passes as about 0.5,
    // without rescaling.
    const float v = static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f;
    return std::abs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

} // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::open(const Settings& settings, std::string& error) {
    // Touches arrive as finger events; SDL's copies of them as mouse events would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless to play without one";
        return nullptr;
    }
    // With no display SDL falls back to drawing offscreen, which shows the player nothing;
    // that is only wanted when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // Setting SDL_VIDEODRIVER=offscreen passes, because the request matches the driver; the same
    // driver reached by fallback is refused.
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
        error = "no display to open a window on (is DISPLAY set?); run with --headless to play without one";
        SDL_Quit();
        return nullptr;
    }
    // SDL reads these attributes while creating the window and context, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The scene is drawn straight into the window, with the depth precision of an offscreen target.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.size.x,
                                          settings.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless to play without one";
        SDL_Quit();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // epoxy_gl_version() needs a current context, which SDL_GL_CreateContext() has just made. It
    // returns ten times the major version plus the minor, so 31 means 3.1 and is refused.
    if (!context || epoxy_gl_version() < 33) {
        const int version = context ? epoxy_gl_version() : 0;
        error = context ? "the graphics driver offers OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                              ", the game needs 3.3; run with --headless to play without a window"
                        : std::string("cannot create an OpenGL 3.3 context (") + SDL_GetError() + "); run with --headless to play without a window";
        // Released in reverse order of creation, since the context depends on the window and the
        // window on SDL.
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(window, context, settings));
}

// A frame cap of 60 becomes about 0.0167 seconds; zero or less becomes 0, for which present()
// never waits. Both counters start here, so the time spent opening the window is left out of the
// first frame.
SdlPlatform::SdlPlatform(SDL_Window* window, void* context, const Settings& settings)
    : window_(window), context_(context), frameCapSeconds_(settings.frameCap > 0 ? 1.0 / settings.frameCap : 0.0),
      fixedFrameTime_(settings.fixedFrameTime) {
    lastFrameCounter_ = SDL_GetPerformanceCounter();
    lastPresentCounter_ = lastFrameCounter_;
}

SdlPlatform::~SdlPlatform() {
    if (controller_) SDL_GameControllerClose(controller_);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void SdlPlatform::pollEvents(Engine& engine) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event, engine);
    // Sticks are read after the queue is empty, so a controller added or removed in this batch is
    // already taken into account.
    readControllerSticks(engine);
    const bool locked = engine.input().pointerLocked();
    if (locked != (SDL_GetRelativeMouseMode() == SDL_TRUE)) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

void SdlPlatform::handle(const SDL_Event& event, Engine& engine) {
    switch (event.type) {
    case SDL_QUIT: engine.quit(0); break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: engine.setApplicationPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: engine.setApplicationPaused(false); break;
    case SDL_WINDOWEVENT: handleWindowEvent(event, engine); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key sends repeated key-down events; only the real press and release reach the
        // input.
        if (event.key.repeat) break;
        if (const auto key = keyFor(event.key.keysym.scancode, event.key.keysym.sym)) engine.input().setKey(*key, event.type == SDL_KEYDOWN);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: handleController(event, engine); break;
    default: handlePointer(event, engine); break;
    }
}

void SdlPlatform::handleWindowEvent(const SDL_Event& event, Engine& engine) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: engine.setApplicationFocused(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: engine.setApplicationFocused(false); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: engine.setApplicationPaused(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: engine.setApplicationPaused(false); break;
    default: break;
    }
}

void SdlPlatform::handlePointer(const SDL_Event& event, Engine& engine) {
    const glm::vec2 size = screenSize();
    int windowW = 1;
    int windowH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    // Window coordinates (top-left origin) to drawable pixels with the origin bottom-left.
    const auto fromWindow = [&](float x, float y) {
        // With an 800x600 window and a 1600x1200 drawable, the window point (100, 150) becomes
        // (200, 900).
        return glm::vec2(x * size.x / windowW, size.y - y * size.y / windowH);
    };
    // SDL gives finger positions as fractions of the window, so they need only the drawable size
    // and the vertical flip.
    const auto fromFinger = [&](float x, float y) { return glm::vec2(x * size.x, (1.0f - y) * size.y); };
    Input& input = engine.input();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            input.touchDown(kMouseTouchId, fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        // Deltas are added whether or not a button is down, while the touch below moves only with
        // the left button held. Y is negated because window coordinates grow downward.
        input.addPointerDelta(glm::vec2(static_cast<float>(event.motion.xrel) * size.x / windowW,
                                        -static_cast<float>(event.motion.yrel) * size.y / windowH));
        if (event.motion.state & SDL_BUTTON_LMASK)
            input.touchMove(kMouseTouchId, fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            input.touchUp(kMouseTouchId, fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
    case SDL_FINGERDOWN: input.touchDown(touchIdFor(event.tfinger.fingerId), fromFinger(event.tfinger.x, event.tfinger.y)); break;
    case SDL_FINGERMOTION: input.touchMove(touchIdFor(event.tfinger.fingerId), fromFinger(event.tfinger.x, event.tfinger.y)); break;
    case SDL_FINGERUP: {
        // The id is looked up before the entry is erased; the other way round, the release would
        // get a fresh id and not match its touch-down.
        input.touchUp(touchIdFor(event.tfinger.fingerId), fromFinger(event.tfinger.x, event.tfinger.y));
        fingerIds_.erase(event.tfinger.fingerId);
        break;
    }
    default: break;
    }
}

int SdlPlatform::touchIdFor(std::int64_t finger) {
    // A finger keeps one id from its first event until it lifts. The counter moves on only for a
    // new entry, so an id is not handed out again to the next finger.
    const auto [it, added] = fingerIds_.try_emplace(finger, nextTouchId_);
    if (added) ++nextTouchId_;
    return it->second;
}

void SdlPlatform::handleController(const SDL_Event& event, Engine& engine) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // The first controller is kept and later ones are ignored. Here `which` is a device index,
        // as SDL_GameControllerOpen() expects.
        if (!controller_) controller_ = SDL_GameControllerOpen(event.cdevice.which);
        return;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // On removal `which` is an instance id, not an index, so it is compared with the open
        // controller's own id.
        if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == event.cdevice.which) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
            // readControllerSticks() does nothing without a controller, so a stick held while
            // unplugging would otherwise keep its last value.
            engine.input().setAxis(Axis::Move, {0, 0});
            engine.input().setAxis(Axis::Look, {0, 0});
        }
        return;
    }
    if (const auto key = buttonFor(event.cbutton.button)) engine.input().setKey(*key, event.type == SDL_CONTROLLERBUTTONDOWN);
}

void SdlPlatform::readControllerSticks(Engine& engine) {
    if (!controller_) return;
    // SDL's stick Y grows downward; ours grows forward (up).
    engine.input().setAxis(Axis::Move, {stickValue(controller_, SDL_CONTROLLER_AXIS_LEFTX), -stickValue(controller_, SDL_CONTROLLER_AXIS_LEFTY)});
    engine.input().setAxis(Axis::Look, {stickValue(controller_, SDL_CONTROLLER_AXIS_RIGHTX), -stickValue(controller_, SDL_CONTROLLER_AXIS_RIGHTY)});
}

double SdlPlatform::nextFrameTime() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - lastFrameCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    // The counter moves on even with a fixed frame time. Otherwise a two-second stall counts as
    // 0.25 seconds of game time.
    lastFrameCounter_ = now;
    if (fixedFrameTime_) return *fixedFrameTime_;
    return std::clamp(seconds, 0.0, kLongestFrame);
}

void SdlPlatform::present() {
    SDL_GL_SwapWindow(window_);
    // Vsync may be off or ignored (virtual displays): the cap keeps the pace regardless.
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastPresentCounter_) / frequency;
    // With a cap of 60 and 10 ms used, about 6.67 ms remain and the cast cuts that to a 6 ms
    // delay. The counter is read again afterwards, so the next interval starts after the wait.
    if (elapsed < frameCapSeconds_) SDL_Delay(static_cast<Uint32>((frameCapSeconds_ - elapsed) * 1000.0));
    lastPresentCounter_ = SDL_GetPerformanceCounter();
}

// Gives false while screenshotSource_ is unset.
bool SdlPlatform::screenshot(const std::filesystem::path& file) { return screenshotSource_ && screenshotSource_(file); }

glm::ivec2 SdlPlatform::screenSize() const {
    int w = 0;
    int h = 0;
    // On high-DPI displays this can be larger than the window size, which is why pointer positions
    // are scaled.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

} // namespace engine
