/*
 * Checks how the diver swims, rises, sinks and looks round, one fixed 0.02 s frame at a time. The
 * fixture builds a small world with a game manager, parameters, a tagged camera and the diver, and
 * tests set input values and compare the position or angles after a known number of frames. The
 * speed comes from the parameters, the heading from the camera. While the speargun follow event is
 * on, movement and look are suspended, and its end takes the angles over from the camera.
 */
#include "engine/core/Engine.h"
#include "engine/physics/CharacterMover.h"
#include "game/flow/GameManager.h"
#include "game/player/KestrowInputs.h"
#include "game/player/PlayerParams.h"
#include "game/player/ThirdPersonController.h"
#include "game/spearfishing/Shooting.h"

#include <gtest/gtest.h>

namespace {

using game::Kestrow::KestrowInputs;
using game::Kestrow::ThirdPersonController;
constexpr float kSwimWater = game::GameManager::waterLevel;
constexpr float kSwimDt = 0.02f;

// A diver under water with the game manager's parameters (nothing worn: speed 40), and a
// main camera whose heading the movement follows.
class SwimmingTest : public ::testing::Test {
protected:
    SwimmingTest() {
        auto* manager = engine.world().create("GameManager")->addComponent<game::GameManager>();
        params = engine.world().create("Params")->addComponent<game::PlayerParams>();
        params->playerEquipments = [] { return game::PlayerParams::Items{}; };
        // Computes the parameters before the controller exists, so the controller finds a speed of
        // 40 when it is enabled.
        params->OnInit();
        manager->playersParams = params;
        camera->setTag("MainCamera");
        diver->transform().setPosition(kStart);
        diver->addComponent<engine::CharacterMover>();
        input = diver->addComponent<KestrowInputs>();
        controller = diver->addComponent<ThirdPersonController>();
        controller->CameraTarget = engine.world().create("PlayerCameraRoot", diver);
        // One frame runs with no input, so the components have started before a test measures
        // anything.
        engine.runFrame(kSwimDt);
    }
    glm::vec3 Position() const { return diver->transform().position(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.runFrame(kSwimDt);
    }

    static constexpr glm::vec3 kStart{3, 40, 5};
    engine::Engine engine;
    game::PlayerParams* params = nullptr;
    engine::Object* camera = engine.world().create("Main Camera");
    engine::Object* diver = engine.world().create("Player");
    KestrowInputs* input = nullptr;
    ThirdPersonController* controller = nullptr;
};

// One frame covers 40 * 0.02 = 0.8 units, even for a stick pushed just 0.2. At yaw 90 forward is
// +x and left is +z, so the stick {-1, 1} gives the diagonal {d, 0, d}. The camera is also pitched
// by 20 degrees, which must not tilt the path up or down.
TEST_F(SwimmingTest, TheStickSwimsAlongTheCameraHeadingAtFullSpeedAtOnce) {
    struct Case {
        float cameraYaw;
        glm::vec2 stick;
        glm::vec3 direction;
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {0, {0, 1}, {0, 0, 1}},   {90, {0, 1}, {1, 0, 0}}, {0, {1, 0}, {1, 0, 0}},
        {180, {0, 0.2f}, {0, 0, -1}}, {90, {-1, 1}, {d, 0, d}}, {270, {0, -1}, {1, 0, 0}},
    };
    EXPECT_FLOAT_EQ(controller->MoveSpeed, 40);
    for (const Case& c : cases) {
        // Each case starts from the same place, so the step is the movement of a single frame.
        diver->transform().setPosition(kStart);
        camera->transform().setEulerAngles({20, c.cameraYaw, 0});
        input->MoveInput(c.stick);
        Frames(1);
        const glm::vec3 step = Position() - kStart;
        EXPECT_NEAR(glm::length(step), 40 * kSwimDt, 1e-4) << "no acceleration, whatever the deflection";
        EXPECT_NEAR(glm::dot(glm::normalize(step), c.direction), 1, 1e-4) << c.cameraYaw << " " << c.stick.x << "," << c.stick.y;
        EXPECT_FLOAT_EQ(diver->transform().eulerAngles().y, 0) << "the body is not turned";
    }
    input->MoveInput({0, 0});
    const glm::vec3 before = Position();
    Frames(3);
    EXPECT_EQ(Position(), before) << "releasing stops at once";
}

TEST_F(SwimmingTest, RiseStopsAboveTheSurfaceSinkDescendsAndReleaseLevels) {
    // Steering and look are set before rising, so the zeros checked below show that the stored
    // input itself is cleared.
    input->MoveInput({0, 1});
    input->LookInput({5, 5});
    input->MoveUpInput(true);
    Frames(1);
    EXPECT_EQ(input->move, glm::vec2(0)) << "rising wipes steering";
    EXPECT_EQ(input->look, glm::vec2(0));
    // Rising moves 16 * 0.02 = 0.32 units a frame. The nose-up pitch of 60 degrees reads as 300,
    // because Euler angles are reported from 0 to 360.
    EXPECT_NEAR(Position().y, kStart.y + 16 * kSwimDt, 1e-4);
    EXPECT_NEAR(diver->transform().eulerAngles().x, 300, 1e-3) << "nose up 60";
    EXPECT_NEAR(Position().x, kStart.x, 1e-5);

    // 150 frames could climb 48 units, more than the way to the limit. The limit is tested between
    // steps, so the last one may overshoot by up to 0.32.
    Frames(150);
    EXPECT_GE(Position().y, kSwimWater + 2);
    EXPECT_LE(Position().y, kSwimWater + 2 + 16 * kSwimDt) << "the rise stops 2 above the surface while held";
    input->MoveUpInput(false);
    Frames(1);
    EXPECT_NEAR(diver->transform().eulerAngles().x, 0, 1e-3) << "levels out on release";

    const float top = Position().y;
    input->MoveInput({1, 0});
    input->MoveDownInput(true);
    Frames(10);
    // Ten frames of 0.32 sink the diver by 3.2 units.
    EXPECT_NEAR(Position().y, top - 16 * 10 * kSwimDt, 1e-3);
    EXPECT_EQ(input->move, glm::vec2(0)) << "sinking wipes steering";
    EXPECT_NEAR(diver->transform().eulerAngles().x, 0, 1e-3) << "sinking does not pitch";
    input->MoveDownInput(false);
    const float bottom = Position().y;
    Frames(3);
    EXPECT_FLOAT_EQ(Position().y, bottom);
}

TEST_F(SwimmingTest, LookTurnsTheCameraTargetWithinThePitchLimits) {
    input->LookInput({100, 1000});
    Frames(1);
    EXPECT_NEAR(controller->_cameraTargetYaw, 100 * (kSwimDt / 0.01f) * 0.01f, 1e-4);
    EXPECT_FLOAT_EQ(controller->_cameraTargetPitch, 20);
    Frames(5);
    EXPECT_FLOAT_EQ(controller->_cameraTargetPitch, 70) << "top clamp";
    input->LookInput({0, -100000});
    Frames(1);
    EXPECT_FLOAT_EQ(controller->_cameraTargetPitch, -30) << "bottom clamp";
    EXPECT_NEAR(controller->CameraTarget->transform().eulerAngles().x, 330, 1e-3);
}

TEST_F(SwimmingTest, WhileTheSpeargunFollowsNothingMovesAndTheEndResumesFromTheCamera) {
    // Follow is switched on before any input is set, so none of the three frames may move the
    // diver or turn the view.
    game::Shooting::onPlayerFollow.raise(true);
    input->MoveInput({0, 1});
    input->LookInput({100, 100});
    Frames(3);
    EXPECT_EQ(Position(), kStart);
    EXPECT_FLOAT_EQ(controller->_cameraTargetYaw, 0);

    struct Case {
        glm::vec3 cameraAngles;
        float pitch, yaw;
    };
    // Camera pitches above 180 are taken as negative before clamping: 310 becomes -50 and is held
    // at -30, and 330 is exactly -30. Without that step both would end at the upper limit of 70.
    // The yaw is taken as it is.
    const Case cases[] = {{{310, 45, 0}, -30, 45}, {{330, 200, 0}, -30, 200}, {{20, 10, 0}, 20, 10}, {{80, 0, 0}, 70, 0}};
    for (const Case& c : cases) {
        camera->transform().setEulerAngles(c.cameraAngles);
        game::Shooting::onPlayerFollow.raise(false);
        EXPECT_NEAR(controller->_cameraTargetPitch, c.pitch, 1e-3) << c.cameraAngles.x;
        EXPECT_NEAR(controller->_cameraTargetYaw, c.yaw, 1e-3) << c.cameraAngles.y;
        EXPECT_FALSE(controller->isPlayerFollow);
        // Turns the follow on again, so the next case ends one that is really under way.
        game::Shooting::onPlayerFollow.raise(true);
    }
}

// The speed is copied on enabling too, so a recomputation made while the controller was off
// (or before it ever ran) is never missed.
TEST_F(SwimmingTest, EnablingTakesTheCurrentSpeed) {
    // The speed is recomputed to 55 while the controller is off, so it still shows 40 and picks up
    // 55 on enabling. The later change to 60 arrives through the update event, without another
    // toggle.
    controller->setEnabled(false);
    params->playerSpeed0 = 55;
    params->ReloadParams();
    EXPECT_FLOAT_EQ(controller->MoveSpeed, 40);
    controller->setEnabled(true);
    EXPECT_FLOAT_EQ(controller->MoveSpeed, 55);
    params->playerSpeed0 = 60;
    params->ReloadParams();
    EXPECT_FLOAT_EQ(controller->MoveSpeed, 60);
}

TEST(ClampAngleTest, WrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // The first two cases have limits too wide to matter and show the wrap alone: -400 + 360 = -40
    // and 400 - 360 = 40. The other three are within one turn and show the clamp alone.
    const Case cases[] = {{-400, -1000, 1000, -40}, {400, -1000, 1000, 40}, {-50, -30, 70, -30}, {100, -30, 70, 70}, {10, -30, 70, 10}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ThirdPersonController::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

} // namespace
