// The window backend's event handling, fed with synthetic SDL events on a virtual display:
// keys and buttons land on the game's keys, the mouse is one touch, fingers are touches,
// and window and system lifecycle events become application pause and focus.

#include "engine/core/Engine.h"
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using namespace engine;

// Both kinds of callback write into one list in the order they arrive, so a single comparison can
// check how pauses and focus changes interleave.
class Watcher : public Component {
public:
    std::vector<std::string> heard;
    void onApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void onApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
};

class SdlPlatformTest : public ::testing::Test {
protected:
    // Declared before the platform, so it is destroyed after it: members go in reverse order.
    Engine engine;
    std::unique_ptr<SdlPlatform> platform;
    Watcher* watcher = nullptr;

    // A failed open ends SetUp at the assertion with watcher still null. GoogleTest then skips the
    // test body, so the tests may use both pointers unchecked.
    void SetUp() override {
        std::string error;
        platform = SdlPlatform::open({{640, 360}}, error);
        ASSERT_TRUE(platform) << error;
        watcher = engine.world().create("Watcher")->addComponent<Watcher>();
        engine.runFrame(0.02);
        platform->pollEvents(engine); // the window's own start-up events
        // Clearing has to follow the poll. A start-up focus event would otherwise stand before
        // "blur" in the exact list that the lifecycle test expects.
        watcher->heard.clear();
    }
    // SDL copies the event into its queue, so the address of a by-value parameter is enough. The
    // engine hears nothing until pollEvents runs.
    void push(SDL_Event event) { SDL_PushEvent(&event); }
    // Zeroing the event leaves repeat at 0, so it counts as a fresh press and not as auto-repeat.
    void key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        push(e);
    }
    void window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        push(e);
    }
};

TEST_F(SdlPlatformTest, DesktopKeysMapToTheGameKeys) {
    const struct {
        SDL_Scancode code;
        Key key;
    } table[] = {{SDL_SCANCODE_ESCAPE, Key::Back},   {SDL_SCANCODE_SPACE, Key::Fire},      {SDL_SCANCODE_E, Key::Up},
                 {SDL_SCANCODE_Q, Key::Down},        {SDL_SCANCODE_W, Key::MoveForward},   {SDL_SCANCODE_UP, Key::MoveForward},
                 {SDL_SCANCODE_S, Key::MoveBackward}, {SDL_SCANCODE_LEFT, Key::MoveLeft},  {SDL_SCANCODE_D, Key::MoveRight}};
    // Press and release are polled apart, so each can be checked by itself. The frame at the end
    // of a row keeps W's release and the up arrow's press, both MoveForward, in different frames.
    for (const auto& row : table) {
        key(row.code, true);
        platform->pollEvents(engine);
        EXPECT_TRUE(engine.input().pressed(row.key)) << SDL_GetScancodeName(row.code);
        key(row.code, false);
        platform->pollEvents(engine);
        EXPECT_TRUE(engine.input().released(row.key)) << SDL_GetScancodeName(row.code);
        engine.runFrame(0.02);
    }
}

TEST_F(SdlPlatformTest, GamepadButtonsMapToTheSameKeys) {
    const struct {
        SDL_GameControllerButton button;
        Key key;
    } table[] = {{SDL_CONTROLLER_BUTTON_A, Key::Fire},          {SDL_CONTROLLER_BUTTON_B, Key::Back},
                 {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Up}, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::Down},
                 {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::MoveForward}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::MoveRight}};
    // These checks read the held state, not the press and release edges, so no frame has to run
    // between rows. The release reuses the event with only its type changed, which keeps the
    // button number.
    for (const auto& row : table) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(row.button);
        push(e);
        platform->pollEvents(engine);
        EXPECT_TRUE(engine.input().held(row.key)) << SDL_GameControllerGetStringForButton(row.button);
        e.type = SDL_CONTROLLERBUTTONUP;
        push(e);
        platform->pollEvents(engine);
        EXPECT_FALSE(engine.input().held(row.key));
    }
}

// SDL gives the mouse in window coordinates from the top-left and fingers as fractions of the
// window; both must come out in screen pixels from the bottom-left. The mouse at 160 of 640 and 90
// of 360 becomes 0.25 of the width and 0.75 of the height. The finger at 0.5 stays at half height
// even when flipped, so only the mouse proves the flip.
TEST_F(SdlPlatformTest, TheMouseIsOneTouchAndFingersAreTouches) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 160;
    down.button.y = 90; // a quarter in from the top-left
    push(down);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    push(finger);
    platform->pollEvents(engine);
    const auto& touches = engine.input().touches();
    // Stops the test here on a wrong count, before the indexing below. The mouse was pushed first
    // and is expected at index 0.
    ASSERT_EQ(touches.size(), 2u);
    const glm::vec2 size = platform->screenSize();
    EXPECT_NEAR(touches[0].position.x, size.x * 0.25f, 1.0f);
    EXPECT_NEAR(touches[0].position.y, size.y * 0.75f, 1.0f) << "origin bottom-left";
    EXPECT_NE(touches[1].id, touches[0].id);
    EXPECT_NEAR(touches[1].position.y, size.y * 0.5f, 1.0f);
    EXPECT_TRUE(engine.input().anyBegan());
}

TEST_F(SdlPlatformTest, LifecycleEventsPauseAndFocusTheApplication) {
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);
    platform->pollEvents(engine);
    EXPECT_TRUE(engine.applicationPaused());
    // Compared exactly, with no tolerance, since a paused clock must not move at all during the
    // frame.
    const double before = engine.clock().time();
    engine.runFrame(0.02);
    EXPECT_EQ(engine.clock().time(), before) << "the game clock stands still in the background";
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    // The system's background and foreground events must pause and resume without touching focus:
    // they account for the last "pause" and "resume" in the list, with no "blur" or "focus" beside
    // them. All four changes go through one poll, so each must be reported, not just the final
    // state.
    SDL_Event background{};
    background.type = SDL_APP_DIDENTERBACKGROUND;
    push(background);
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    push(foreground);
    platform->pollEvents(engine);
    EXPECT_FALSE(engine.applicationPaused());
    EXPECT_EQ(watcher->heard, (std::vector<std::string>{"blur", "pause", "resume", "focus", "pause", "resume"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    platform->pollEvents(engine);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(engine.exitCode(), 0);
}

} // namespace
