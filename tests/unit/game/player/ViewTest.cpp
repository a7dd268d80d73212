/*
 * Checks that camera height relative to the water surface turns into single crossing events, and
 * that one key swaps between two cameras and resets the one left behind. Each test builds its own
 * engine, places cameras by height and steps whole frames before it asserts, because the
 * components react while a frame runs. The first fixture records a static event through a
 * subscription; the second drives the camera manager through the input system. Heights 40 and 60
 * stand for below and above the surface.
 */
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/player/CameraManager.h"
#include "game/player/CameraUnderwater.h"
#include "game/player/ChangePlayerView.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using game::ChangePlayerView;
constexpr float kViewWater = game::GameManager::waterLevel;

class ChangePlayerViewTest : public ::testing::Test {
protected:
    ChangePlayerViewTest() {
        cameraObject->addComponent<engine::render::Camera>();
        // Started by hand, because a view without onStart watches nothing.
        view->onStart(1);
        subscription = ChangePlayerView::isUpperWater.subscribe([this](bool upper) { raised.push_back(upper); });
    }
    // The events one frame at each height raises.
    std::vector<bool> Crossings(std::initializer_list<float> heights) {
        // Clears the recorded events but not the view's remembered side, so each call continues
        // from where the camera was left by the one before.
        raised.clear();
        for (float height : heights) {
            cameraObject->transform().setPosition({0, height, 0});
            engine.runFrame(0.02);
        }
        return raised;
    }

    // The engine must come first, since the initialisers below create objects in it. The
    // subscription comes last and is destroyed before the vector its callback writes to.
    engine::Engine engine;
    engine::Object* cameraObject = engine.world().create("Main Camera");
    ChangePlayerView* view = engine.world().create("Player View")->addComponent<ChangePlayerView>();
    std::vector<bool> raised;
    engine::Subscription subscription;
};

TEST_F(ChangePlayerViewTest, OneEventPerCrossingOfTheSurface) {
    EXPECT_EQ(Crossings({60, 60}), std::vector<bool>{true}) << "above on the first frame";
    EXPECT_EQ(Crossings({kViewWater, kViewWater}), std::vector<bool>{}) << "at the surface is neither side";
    EXPECT_EQ(Crossings({40, 40}), std::vector<bool>{false});
    // Coming from below, the surface itself adds no event, so four frames give three: 60 raises
    // true, 40 false and 60 true.
    EXPECT_EQ(Crossings({kViewWater, 60, 40, 60}), (std::vector<bool>{true, false, true}));
}

TEST_F(ChangePlayerViewTest, AViewStartingAtOrBelowTheSurfaceOrNotStartedRaisesNothing) {
    EXPECT_EQ(Crossings({kViewWater, 40, 40}), std::vector<bool>{}) << "starts below: the flag is already clear";
    // With the started view off, a jump from 40 to 60 could only be reported by the unstarted one.
    view->setEnabled(false);
    engine.world().create("Unstarted View")->addComponent<ChangePlayerView>();
    EXPECT_EQ(Crossings({60}), std::vector<bool>{}) << "before onStart nothing is watched";
}

TEST_F(ChangePlayerViewTest, TheGameManagerFollowsTheCrossings) {
    auto* manager = engine.world().create("GameManager")->addComponent<game::GameManager>();
    // The last crossing decides: 60 then 40 leaves the manager's flag clear, and a later 60 sets
    // it.
    Crossings({60, 40});
    EXPECT_FALSE(manager->isUpperWater);
    Crossings({60});
    EXPECT_TRUE(manager->isUpperWater);
}

// Two cameras with the look switch; the surface faces only need to exist.
class CameraManagerTest : public ::testing::Test {
protected:
    CameraManagerTest() {
        manager->primaryCamera = AddCamera("Primary");
        manager->secondaryCamera = AddCamera("Secondary");
        // The swap starts from one active camera, with the other one's object switched off.
        manager->activeCamera = manager->primaryCamera;
        manager->secondaryCamera->object().setActive(false);
        engine.runFrame(0.02);
    }
    engine::render::Camera* AddCamera(const char* name) {
        engine::Object* object = engine.world().create(name);
        auto* look = object->addComponent<game::CameraUnderwater>();
        look->aboveWaterMesh = top;
        look->belowWaterMesh = bottom;
        return object->addComponent<engine::render::Camera>();
    }
    // A press takes one frame with the key down and one with it up, so the next call counts as a
    // new press.
    void PressSwap() {
        engine.input().setKey(engine::Key::SwapCamera, true);
        engine.runFrame(0.02);
        engine.input().setKey(engine::Key::SwapCamera, false);
        engine.runFrame(0.02);
    }

    engine::Engine engine;
    engine::Object* top = engine.world().create("water_top");
    engine::Object* bottom = engine.world().create("water_bottom");
    game::CameraManager* manager = engine.world().create("Cameras")->addComponent<game::CameraManager>();
};

TEST_F(CameraManagerTest, TheKeySwapsCamerasAndTheLeftOneForgetsItsWater) {
    auto* primaryLook = manager->primaryCamera->object().getComponent<game::CameraUnderwater>();
    // The primary look has to be underwater before the swap, or the checks that it was reset would
    // pass without proving anything.
    primaryLook->waterLevel = kViewWater;
    manager->primaryCamera->transform().setPosition({0, 40, 0});
    engine.runFrame(0.02);
    ASSERT_TRUE(primaryLook->cameraUnderwater);

    PressSwap();
    EXPECT_EQ(manager->activeCamera.get(), manager->secondaryCamera.get());
    EXPECT_EQ(manager->currentCameraInput, game::CameraInputType::ThirdPersonCamera);
    EXPECT_FALSE(manager->primaryCamera->object().activeSelf());
    EXPECT_TRUE(manager->secondaryCamera->object().activeSelf());
    EXPECT_EQ(engine::render::Camera::main(), manager->secondaryCamera.get());
    EXPECT_FALSE(primaryLook->cameraUnderwater);
    EXPECT_FLOAT_EQ(primaryLook->waterLevel, game::CameraUnderwater::kOutsideWater);
    EXPECT_TRUE(top->activeSelf());

    PressSwap();
    EXPECT_EQ(manager->activeCamera.get(), manager->primaryCamera.get());
    EXPECT_EQ(manager->currentCameraInput, game::CameraInputType::FirstPersonCamera);
}

TEST(CameraUnderwaterTest, WithoutBothSurfaceFacesTheLookStaysAsItIs) {
    engine::Engine engine;
    engine::Object* object = engine.world().create("Camera");
    auto* camera = object->addComponent<engine::render::Camera>();
    auto* look = object->addComponent<game::CameraUnderwater>();
    // The same level and height put the primary look underwater in the test above; here the two
    // faces are not set, so the flag and the sky clearing must not change.
    look->waterLevel = kViewWater;
    object->transform().setPosition({0, 40, 0});
    engine.runFrame(0.02);
    EXPECT_FALSE(look->cameraUnderwater);
    EXPECT_EQ(camera->clearMode, engine::render::ClearMode::Sky);
}

} // namespace
