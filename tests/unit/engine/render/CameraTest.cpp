/*
 * Checks the camera's conversions between screen points and world rays, and the choice of the
 * active camera. The fixture places one camera at (1, 2, 3) in a fresh world, and the tests turn
 * it, send screen points through it and compare the rays within kEps. The last test adds a second
 * camera and switches the two off in turn.
 */
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

namespace {

using namespace engine;
using render::Camera;

constexpr float kEps = 1e-4f;

class CameraTest : public ::testing::Test {
protected:
    Engine engine;
    Camera* camera = nullptr;
    const glm::vec2 screen{1600, 900};

    void SetUp() override {
        Object* o = engine.world().create("Camera");
        camera = o->addComponent<Camera>();
        camera->fieldOfView = 90;
        camera->nearClip = 0.5f;
        o->transform().setPosition({1, 2, 3});
    }
};

void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

TEST_F(CameraTest, RayThroughTheCentreGoesAlongForwardFromTheNearPlane) {
    camera->transform().setEulerAngles({0, 90, 0}); // facing +X
    const render::Ray ray = camera->screenPointToRay(screen * 0.5f, screen);
    expectNear(ray.direction, {1, 0, 0});
    // The ray starts on the near plane, not at the eye: 0.5 along +X from (1, 2, 3) gives (1.5, 2,
    // 3).
    expectNear(ray.origin, glm::vec3(1, 2, 3) + glm::vec3(0.5f, 0, 0));
}

TEST_F(CameraTest, RaysThroughTheCornersSpanTheFieldOfView) {
    // 90 degrees vertical: the top edge is 45 degrees up; the sides follow the aspect ratio.
    const float side = 16.0f / 9.0f;
    // Screen y grows upward here: pixel (0, 0) is the bottom left corner and looks down and to the
    // left.
    const struct {
        glm::vec2 point;
        glm::vec3 direction;
    } corners[] = {
        {{0, 0}, {-side, -1, 1}},
        {{1600, 0}, {side, -1, 1}},
        {{0, 900}, {-side, 1, 1}},
        {{1600, 900}, {side, 1, 1}},
    };
    for (const auto& corner : corners) {
        const render::Ray ray = camera->screenPointToRay(corner.point, screen);
        expectNear(ray.direction, glm::normalize(corner.direction));
    }
}

TEST_F(CameraTest, ScreenRightIsTheCameraRightAndPointsRoundTrip) {
    camera->transform().setEulerAngles({20, 35, 0});
    const glm::vec3 toRight = camera->transform().position() + camera->transform().forward() * 10.0f + camera->transform().right();
    const glm::vec3 onScreen = camera->worldToScreenPoint(toRight, screen);
    EXPECT_GT(onScreen.x, screen.x * 0.5f);
    EXPECT_NEAR(onScreen.y, screen.y * 0.5f, 0.5f);
    // The z is depth along forward, not distance: the point is sqrt(101), about 10.05, from the
    // camera, yet z is 10.
    EXPECT_NEAR(onScreen.z, 10.0f, kEps);
    const render::Ray back = camera->screenPointToRay(glm::vec2(onScreen), screen);
    const glm::vec3 expected = glm::normalize(toRight - camera->transform().position());
    expectNear(back.direction, expected);
}

TEST_F(CameraTest, TheEnabledCameraWithTheHighestPriorityIsActive) {
    Object* second = engine.world().create("Second");
    auto* other = second->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera) << "the first created wins a tie";
    other->priority = 5;
    EXPECT_EQ(Camera::main(), other);
    // Deactivating the object and disabling the component are separate switches, and either one
    // takes a camera out of the choice.
    second->setActive(false);
    EXPECT_EQ(Camera::main(), camera);
    camera->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
