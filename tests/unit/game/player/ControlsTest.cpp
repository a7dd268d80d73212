/*
 * Drives the on-screen controls by calling their handlers directly and checks what comes out at
 * the far end. The stick, touch zone and button tests attach listeners to the output events and
 * record the values sent, while the canvas tests read the fields of the objects the canvas is
 * wired to. Where timing matters, engine.runFrame is the clock, so durations are counted in frames
 * of 0.02 s. A test's engine is its own, so worlds are not shared between tests, but the trigger
 * event used near the end is static and is reached without an instance.
 */
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/player/ButtonUI.h"
#include "game/player/UICanvasControllerInput.h"
#include "game/player/UIVirtualButton.h"
#include "game/player/UIVirtualJoystick.h"
#include "game/player/UIVirtualTouchZone.h"
#include "game/player/KestrowInputs.h"
#include "game/player/PlayerTrigger.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using engine::ui::RectTransform;

// The rect's corner is put at minus half the size, which centres it on the origin: a size of 200
// by 200 starts at (-100, -100). A pointer position handed to the stick can therefore be read
// directly as an offset from the centre.
RectTransform* Container(engine::Engine& engine, const char* name, glm::vec2 size) {
    auto* rect = engine.world().create(name)->addComponent<RectTransform>();
    rect->placeAsRoot({-size * 0.5f, size});
    return rect;
}

class JoystickTest : public ::testing::Test {
protected:
    JoystickTest() {
        joystick->containerRect = Container(engine, "Joystick", {200, 200});
        joystick->handleRect = engine.world().create("Handle")->addComponent<RectTransform>();
        joystick->joystickOutputEvent.addListener([this](glm::vec2 v) { output = v; });
    }
    // Declared before the joystick, whose initialiser creates an object in this engine's world;
    // members are initialised in declaration order.
    engine::Engine engine;
    game::UIVirtualJoystick* joystick = engine.world().create("Stick")->addComponent<game::UIVirtualJoystick>();
    // Empty until the first event, so a control that sent nothing can be told apart from one that
    // sent a zero vector.
    std::optional<glm::vec2> output;
};

TEST_F(JoystickTest, OutputIsTheOffsetOverTheSizeTimesTwoAndAHalfAndTheHandleStaysInRange) {
    struct Case {
        float x, expected, handle;
    };
    // With a 200 wide container, x = 50 gives 50 / 200 * 2.5 = 0.625, and the handle moves 0.625 *
    // 50 = 31.25. At x = 100 the output is 1.25, but the handle stops at 50: the limit holds for
    // the picture, not for the value sent.
    for (const Case c : {Case{0, 0, 0}, {50, 0.625f, 31.25f}, {100, 1.25f, 50}, {150, 1.875f, 50}, {-100, -1.25f, -50}}) {
        joystick->Drag({c.x, 0});
        // Stops the test here if no event came, because the next line dereferences the optional.
        ASSERT_TRUE(output);
        EXPECT_FLOAT_EQ(output->x, c.expected) << c.x;
        EXPECT_FLOAT_EQ(joystick->handleRect->anchoredPosition.x, c.handle) << c.x;
        EXPECT_LE(glm::length(joystick->handleRect->anchoredPosition), 50.001f);
    }
    // Each axis comes to 100 / 200 * 2.5 = 1.25, doubled to 2.5 by the multiplier, and y changes
    // sign. The handle is limited by length and not per axis, since (50, 50) would lie about 70.7
    // from the centre.
    joystick->invertYOutputValue = true;
    joystick->magnitudeMultiplier = 2;
    joystick->Drag({100, 100});
    EXPECT_EQ(*output, glm::vec2(2.5f, -2.5f));
    EXPECT_NEAR(glm::length(joystick->handleRect->anchoredPosition), 50, 1e-3) << "diagonal: normalised";
    // Letting go sends a zero vector as well as centring the handle; without that event a listener
    // would keep the last direction.
    joystick->Release();
    EXPECT_EQ(*output, glm::vec2(0));
    EXPECT_EQ(joystick->handleRect->anchoredPosition, glm::vec2(0));
}

// A collapsed container must not divide by zero and hand NaN to the diver.
TEST_F(JoystickTest, ACollapsedContainerOutputsZero) {
    // One flat axis is enough to zero the whole output. With a size of 0 by 200 the y part could
    // still be worked out as 40 / 200, yet zero is expected on both axes.
    for (const glm::vec2 size : {glm::vec2(0, 200), glm::vec2(200, 0), glm::vec2(0, 0)}) {
        joystick->containerRect->placeAsRoot({glm::vec2(0), size});
        joystick->Drag({30, 40});
        EXPECT_EQ(*output, glm::vec2(0)) << size.x << "x" << size.y;
    }
}

// The drag is passed on as it is up to length 1 and shortened to length 1 beyond that. From the
// press at (10, 10), a drag to (10.5, 10) gives 0.5, while one to (13, 14) is an offset of (3, 4)
// with length 5 and gives (0.6, 0.8).
TEST(TouchZoneTest, AnyRealDragIsAUnitDirectionAndReleaseIsZero) {
    engine::Engine engine;
    auto* zone = engine.world().create("Look Zone")->addComponent<game::UIVirtualTouchZone>();
    zone->containerRect = Container(engine, "Zone", {800, 600});
    std::optional<glm::vec2> output;
    zone->touchZoneOutputEvent.addListener([&](glm::vec2 v) { output = v; });
    // One press serves all four drags, so each is measured from this point and not from the drag
    // before it. Measured from (10, 310), the last case would point down instead of up.
    zone->Press({10, 10});
    struct Case {
        glm::vec2 to, expected;
    };
    for (const Case c : {Case{{11, 10}, {1, 0}}, {{10.5f, 10}, {0.5f, 0}}, {{10, 310}, {0, 1}}, {{13, 14}, {0.6f, 0.8f}}}) {
        zone->Drag(c.to);
        EXPECT_NEAR(output->x, c.expected.x, 1e-5) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(output->y, c.expected.y, 1e-5) << c.to.x << "," << c.to.y;
    }
    zone->Release();
    EXPECT_EQ(*output, glm::vec2(0));
    EXPECT_EQ(zone->pointerDownPosition, glm::vec2(0));
}

// What the `look` script command does: a drag seen by exactly one frame.
TEST(TouchZoneTest, AFlickLastsTheFrameAfterIt) {
    engine::Engine engine;
    auto* zone = engine.world().create("Look Zone")->addComponent<game::UIVirtualTouchZone>();
    zone->containerRect = Container(engine, "Zone", {800, 600});
    // The multiplier applies after the length is limited: a flick of (0, 30) is first cut to (0,
    // 1) and then becomes (0, 60).
    zone->magnitudeMultiplier = 60;
    std::vector<glm::vec2> outputs;
    zone->touchZoneOutputEvent.addListener([&](glm::vec2 v) { outputs.push_back(v); });
    engine.runFrame(0.02);
    zone->Flick({0, 30});
    engine.runFrame(0.02);
    EXPECT_EQ(outputs, std::vector<glm::vec2>{glm::vec2(0, 60)}) << "still held through the frame after the flick";
    engine.runFrame(0.02);
    EXPECT_EQ(outputs, (std::vector<glm::vec2>{{0, 60}, {0, 0}}));
    // A third frame adds nothing, so the flick's release is sent once and not repeated while the
    // zone is idle.
    engine.runFrame(0.02);
    EXPECT_EQ(outputs.size(), 2u);
}

TEST(CanvasControllerInputTest, ControlsReachTheInputStateAndFireTakesOneChangeEachHalfSecond) {
    engine::Engine engine;
    engine::Object* diver = engine.world().create("Player");
    auto* inputs = diver->addComponent<game::Kestrow::KestrowInputs>();
    auto* canvas = engine.world().create("Controls")->addComponent<game::Kestrow::UICanvasControllerInput>();
    canvas->kestrowInputs = inputs;

    // The three handlers write to the input state at once; no frame has to run before the fields
    // are read.
    canvas->VirtualMoveInput({0.5f, 1});
    canvas->VirtualLookInput({1, 0});
    canvas->VirtualMoveUpInput(true);
    EXPECT_EQ(inputs->move, glm::vec2(0.5f, 1));
    EXPECT_EQ(inputs->look, glm::vec2(1, 0));
    EXPECT_TRUE(inputs->moveUp);

    // Presses at 0, 0.3 and 0.6 s, each released at once: the 0 and 0.6 presses are taken,
    // and the quick releases are dropped, so fire stays set for the speargun.
    int taken = 0;
    // Fifteen frames of 0.02 s make 0.3 s, so presses fall on frames 0, 15 and 30. The one at
    // frame 15 is only 0.3 s after a taken press and is refused; the one at frame 30 is 0.6 s
    // after it and is taken.
    for (int frame = 0; frame <= 30; ++frame) {
        if (frame % 15 == 0) {
            // Plays the part of whatever uses up the shot. Without it the flag from frame 0 would
            // still be set at frame 15, and the refused press would look like a taken one.
            inputs->fire = false;
            canvas->VirtualFireInput(true);
            taken += inputs->fire ? 1 : 0;
            EXPECT_EQ(inputs->fire, frame != 15) << "press at frame " << frame;
            canvas->VirtualFireInput(false);
            EXPECT_EQ(inputs->fire, frame != 15);
        }
        engine.runFrame(0.02);
    }
    EXPECT_EQ(taken, 2);
}

// The tutorial's highlight: rise and sink hidden, the button blinking between the two blues,
// and after 4 s its plain picture and the other buttons back while the blink runs on.
TEST(CanvasControllerInputTest, AHelpHighlightBlinksAndEverythingComesBackAfterFourSeconds) {
    engine::Engine engine;
    // Built from the engine and declared after it, so it is destroyed first.
    engine::tween::TweenManager tweens{engine};
    auto* canvas = engine.world().create("Controls")->addComponent<game::Kestrow::UICanvasControllerInput>();
    canvas->moveUp = engine.world().create("Rise");
    canvas->moveDown = engine.world().create("Sink");
    engine::Object* fire = engine.world().create("Fire");
    auto* image = fire->addComponent<engine::ui::Image>();
    image->sprite = "circle";
    // The button starts hidden, so finding it active afterwards shows that the highlight itself
    // switched it on.
    fire->setActive(false);

    canvas->ActivateHelpBtn(*fire);
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_FALSE(canvas->moveUp->activeSelf());
    EXPECT_FALSE(canvas->moveDown->activeSelf());
    EXPECT_EQ(image->sprite, "ring");
    // The limit is on the combined distance over the four channels, which leaves room for a blink
    // that is a frame short of its end colour.
    const auto near = [](glm::vec4 a, glm::vec4 b) { return glm::length(a - b) < 0.02f; };
    // Fifty frames make one second, the length of one leg of the blink; the next fifty take it to
    // the other blue.
    for (int i = 0; i < 50; ++i) engine.runFrame(0.02);
    EXPECT_TRUE(near(image->color, {0x57 / 255.0f, 0xB3 / 255.0f, 0xF5 / 255.0f, 1})) << "first blue after 1 s";
    for (int i = 0; i < 50; ++i) engine.runFrame(0.02);
    EXPECT_TRUE(near(image->color, {0x06 / 255.0f, 0x66 / 255.0f, 0xAB / 255.0f, 1})) << "second blue after 2 s";
    // With the 100 frames already run, 100 more would land exactly on 4 s. The extra frame carries
    // the clock past the end, whichever way the summed frame times round.
    for (int i = 0; i < 101; ++i) engine.runFrame(0.02);
    EXPECT_EQ(image->sprite, "circle");
    EXPECT_TRUE(canvas->moveUp->activeSelf());
    EXPECT_TRUE(canvas->moveDown->activeSelf());
}

// The fire button also clicks; the plain hold button (rise, sink) only holds.
TEST(CanvasControllerInputTest, TheControlsHearWhetherSomethingIsWithinReachWhileEnabled) {
    engine::Engine engine;
    auto* controls = engine.world().create("Controls")->addComponent<game::Kestrow::UICanvasControllerInput>();
    game::PlayerTrigger::onContainerTrigger.raise(true);
    EXPECT_TRUE(controls->isPlayerInTrigger);
    game::PlayerTrigger::onContainerTrigger.raise(false);
    EXPECT_FALSE(controls->isPlayerInTrigger);
    // The flag is false at this point, so still being false after a raise of true shows that the
    // event did not arrive.
    controls->setEnabled(false);
    game::PlayerTrigger::onContainerTrigger.raise(true);
    EXPECT_FALSE(controls->isPlayerInTrigger) << "a disabled canvas does not listen";
}

TEST(VirtualButtonTest, HoldStateFollowsPressAndRelease) {
    engine::Engine engine;
    auto* fire = engine.world().create("Fire")->addComponent<game::UIVirtualButton>();
    auto* rise = engine.world().create("Rise")->addComponent<game::Kestrow::ButtonUI>();
    std::vector<bool> fireStates, riseStates;
    int clicks = 0;
    fire->buttonStateOutputEvent.addListener([&](bool held) { fireStates.push_back(held); });
    fire->buttonClickOutputEvent.addListener([&] { ++clicks; });
    rise->buttonStateOutputEvent.addListener([&](bool held) { riseStates.push_back(held); });
    rise->onClick.addListener([&] { ++clicks; });
    using Kind = engine::ui::PointerEventKind;
    // Both buttons get the same three events in the order of a real tap. Down and Up account for
    // the two recorded states, and Click adds none. Both click listeners share one counter, so a
    // total of 1 also shows that the hold button raised nothing.
    for (const Kind kind : {Kind::Down, Kind::Up, Kind::Click}) {
        fire->onPointer(kind, {});
        rise->onPointer(kind, {});
    }
    EXPECT_EQ(fireStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(riseStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(clicks, 1) << "the fire button's click only";
}

} // namespace
