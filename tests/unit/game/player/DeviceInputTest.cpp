/*
 * Feeds keys, a stick axis, pointer movement and touches into the engine's input, runs a frame,
 * and reads the result from the input state on the diver. The state and the component that reads
 * the devices sit on the same object, and a device change shows up in the state after runFrame.
 * Direct writes to the state stand for the on-screen controls, which share it with the devices.
 */
#include "engine/core/Engine.h"
#include "game/player/KestrowInputs.h"
#include "game/player/KestrowPlayerInput.h"
#include "game/player/MobileDisableAutoSwitchControls.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;
using game::Kestrow::KestrowInputs;

class DeviceInputTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Object* diver = engine.world().create("Player");
    KestrowInputs* inputs = diver->addComponent<KestrowInputs>();
    engine::Component* device = diver->addComponent<game::Kestrow::KestrowPlayerInput>();
    engine::Input& input = engine.input();
};

// Devices deliver changes only: keys at rest leave what the on-screen stick wrote.
TEST_F(DeviceInputTest, KeysAndStickDeliverChangesAndLeaveOtherWritersAlone) {
    inputs->MoveInput({0.5f, 0.5f});
    engine.runFrame(0.02);
    EXPECT_EQ(inputs->move, glm::vec2(0.5f, 0.5f));
    input.setKey(Key::MoveForward, true);
    input.setKey(Key::MoveLeft, true);
    engine.runFrame(0.02);
    // Two keys fill their own axes and the result is not scaled to length 1, so a diagonal has a
    // length of about 1.41.
    EXPECT_EQ(inputs->move, glm::vec2(-1, 1));
    input.setKey(Key::MoveForward, false);
    input.setKey(Key::MoveLeft, false);
    engine.runFrame(0.02);
    // Letting go counts as a change, so zero is delivered here, whereas the idle frame at the
    // start left the stick's value in place.
    EXPECT_EQ(inputs->move, glm::vec2(0));
    input.setAxis(engine::Axis::Move, {0.3f, -0.4f});
    engine.runFrame(0.02);
    EXPECT_EQ(inputs->move, glm::vec2(0.3f, -0.4f));

    input.setKey(Key::Up, true);
    input.setKey(Key::Fire, true);
    engine.runFrame(0.02);
    EXPECT_TRUE(inputs->moveUp);
    EXPECT_TRUE(inputs->fire);
    input.setKey(Key::Up, false);
    input.setKey(Key::Fire, false);
    engine.runFrame(0.02);
    EXPECT_FALSE(inputs->moveUp);
    EXPECT_FALSE(inputs->fire) << "a fire press nothing took lapses after the frame that follows it";
}

TEST_F(DeviceInputTest, PointerLookIsIgnoredWhenTheCursorDoesNotLook) {
    inputs->cursorInputForLook = false;
    input.setPointerLocked(true);
    // This movement is dropped and not saved up. Once looking is allowed, the next delta of (10,
    // 5) gives (60, -30), a factor of 6 with y flipped; had the first 10 been kept, x would be
    // 120.
    input.addPointerDelta({10, 0});
    engine.runFrame(0.02);
    EXPECT_EQ(inputs->look, glm::vec2(0));
    inputs->cursorInputForLook = true;
    input.addPointerDelta({10, 5});
    engine.runFrame(0.02);
    EXPECT_EQ(inputs->look, glm::vec2(60, -30)) << "pointer up looks up";
}

// A mouse held down looks in its own scheme; once the touch controls keep touch the scheme,
// it is a finger on a control and looks no more, while a locked pointer still does.
TEST_F(DeviceInputTest, TouchControlsKeepAHeldMouseFromLooking) {
    // A held mouse shows up both as a touch that moves and as a pointer delta, so both are fed in.
    // The touch position is counted from (300, 300) in every call, so drags do not add up.
    const auto dragMouse = [&](glm::vec2 delta) {
        input.beginFrame();
        input.touchMove(0, glm::vec2(300, 300) + delta);
        input.addPointerDelta(delta);
        engine.runFrame(0.02);
        return inputs->look;
    };
    input.touchDown(0, {300, 300});
    engine.runFrame(0.02);
    EXPECT_EQ(dragMouse({10, 0}), glm::vec2(60, 0));
    // A frame without movement, so the look of 60 is not carried over into the checks after the
    // scheme changes.
    dragMouse({0, 0});

    auto* touchOnly = engine.world().create("Touch Controls")->addComponent<game::MobileDisableAutoSwitchControls>();
    touchOnly->playerInput = diver->getComponent<game::Kestrow::KestrowPlayerInput>();
    // Gives the new component a frame to take effect before the next drag is judged.
    engine.runFrame(0.02);
    EXPECT_EQ(dragMouse({10, 0}), glm::vec2(0));
    // The touch is still down, so the lock alone makes the difference: -10 times 6 gives -60.
    input.setPointerLocked(true);
    EXPECT_EQ(dragMouse({-10, 0}), glm::vec2(-60, 0));
}

} // namespace
