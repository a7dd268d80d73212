/*
 * Checks the scenery that moves by itself: a bobbing boat, a floating body, light rays, animated
 * light cookies and objects that turn to face a point. Where an effect rests on a calculation, as
 * in HeightAt, Uplift, NextFrame and Face, the tests call it directly with chosen numbers. Where
 * timing or the work of several components matters, they run frames of 0.02 s and look at the
 * scene afterwards.
 */
#include "WorldFixture.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/render/Lights.h"
#include "engine/render/LineRenderer.h"
#include "game/world/AnimateCookieTexture.h"
#include "game/world/BoatBobbing.h"
#include "game/world/Floater.h"
#include "game/world/LightBeamsControlScript.h"
#include "game/world/LookAtBehaviour.h"
#include "game/world/LookAtCameraBehaviour.h"
#include "game/world/RayBehavior.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace game::testing {
namespace {

using AmbientEffectsTest = WorldFixture;

TEST_F(AmbientEffectsTest, TheBoatRisesAndSinksHalfAUnitRoundItsStart) {
    engine::Object* boat = world().create("Boat");
    boat->transform().setPosition({3, 50, -2});
    auto* bob = boat->addComponent<BoatBobbing>();
    engine::Object* rider = world().create("Rider");
    rider->transform().setPosition({3, 51, -2});
    // The rider is an object of its own and not a child of the boat, so it keeps its distance of 1
    // only if the boat carries it.
    bob->riders.emplace_back(rider);
    // Lets the boat start and take its height of 50 as the middle of the movement before HeightAt
    // is asked.
    Frames(1);
    const float pi = glm::pi<float>();
    // Half a unit times the sine of the time, round 50: a quarter turn gives 50.5, three quarters
    // give 49.5.
    for (const auto& [t, y] : {std::pair{0.0f, 50.0f}, {pi / 2, 50.5f}, {pi, 50.0f}, {3 * pi / 2, 49.5f}}) {
        EXPECT_NEAR(bob->HeightAt(t), y, 1e-5f) << t;
    }
    Frames(20);
    const glm::vec3 p = boat->transform().position();
    // The height follows from the clock and is not summed up frame by frame, so it can be compared
    // with the formula at any time.
    EXPECT_NEAR(p.y, bob->HeightAt(engine.clock().time()), 1e-5f);
    EXPECT_EQ(glm::vec2(p.x, p.z), glm::vec2(3, -2));
    EXPECT_NEAR(rider->transform().position().y - p.y, 1.0f, 1e-4f) << "the rider rides along";
}

TEST_F(AmbientEffectsTest, AFloaterIsPushedUpOnlyBelowItsFloatHeight) {
    auto* floater = world().create("Buoy")->addComponent<Floater>();
    floater->waterLevel = 50;
    floater->floatHeight = 2;
    floater->bounceDamp = 0.1f;
    const glm::vec3 g(0, -9.81f, 0);
    // The arguments are height, vertical speed and gravity. Water at 50 and a float height of 2
    // put the limit at 52, and above it the push stays zero instead of turning into a pull.
    EXPECT_EQ(floater->Uplift(52, 0, g), glm::vec3(0.0f)) << "float height above the water";
    EXPECT_EQ(floater->Uplift(53, 0, g), glm::vec3(0.0f));
    EXPECT_NEAR(glm::distance(floater->Uplift(50, 0, g), -g), 0, 1e-5f) << "at the water line at rest it holds gravity";
    EXPECT_GT(floater->Uplift(49, 0, g).y, floater->Uplift(50, 0, g).y);
    EXPECT_LT(floater->Uplift(50, 2, g).y, -g.y) << "rising is damped";
    floater->buoyUp = false;
    EXPECT_EQ(floater->Uplift(49, 0, g), glm::vec3(0.0f));
    floater->buoyUp = true;
    floater->floatHeight = 0;
    EXPECT_EQ(floater->Uplift(49, 0, g), glm::vec3(0.0f)) << "no float height, no floating";
}

TEST_F(AmbientEffectsTest, TenRaysAppearOneEveryThreeTenthsOfASecond) {
    engine::Object* beams = world().create("Beams");
    auto* script = beams->addComponent<LightBeamsControlScript>();
    script->RayPrefab = kLightRayTemplate;
    script->SourceObject = world().create("Source");
    script->TargetObject = world().create("Target");
    script->TargetObject->transform().setPosition({0, -40, 0});
    script->PositionRange = {10, 0, 10};
    script->FadeSpeed = 2;
    std::vector<double> spawnedAt;
    const double start = engine.clock().time();
    // About four seconds, well past the last ray at 2.7 s, so an eleventh ray would be noticed.
    for (int frame = 0; frame <= 200; ++frame) {
        const int before = script->Spawned;
        Frames(1);
        // Notes one time per frame in which the count grew; two rays in the same frame would leave
        // fewer than ten entries.
        if (script->Spawned > before) spawnedAt.push_back(engine.clock().time() - start);
    }
    // Ten rays at 0, 0.3 … 2.7 s, to within the frame the countdown runs out in.
    ASSERT_EQ(spawnedAt.size(), 10u);
    // Measured from the first ray, so a delay at the start does not count; the tolerance is one
    // frame and a little for rounding.
    for (std::size_t k = 0; k < 10; ++k) EXPECT_NEAR(spawnedAt[k] - spawnedAt[0], 0.3 * static_cast<double>(k), 0.021) << k;
    EXPECT_EQ(script->Spawned, 10);
    for (const auto& handle : script->rays) {
        ASSERT_TRUE(handle);
        const RayBehavior& ray = *handle;
        EXPECT_EQ(ray.FadeSpeed, 2.0f);
        EXPECT_EQ(ray.Anim->speed, 2.0f) << "the copy's fade speed, read after the copy";
        EXPECT_LE(std::abs(ray.Offset.x), 10.0f);
        // The range is 10 to either side in x but 0 in y, so the height offset has to be exactly
        // zero.
        EXPECT_EQ(ray.Offset.y, 0.0f);
        EXPECT_EQ(ray.Line->points.size(), 2u);
        // The fade, a frame behind the clip, never brighter than its peak.
        EXPECT_GE(ray.Line->startColor.a, 0.0f);
        EXPECT_LE(ray.Line->startColor.a, 0.3f);
        EXPECT_EQ(ray.Line->endColor.a, ray.Line->startColor.a);
    }

    auto* none = world().create("No Beams")->addComponent<LightBeamsControlScript>();
    none->RayPrefab = kLightRayTemplate;
    none->NumRays = 0;
    // 0.4 s, more than the 0.3 s between two rays, so one would have appeared if the count were
    // ignored.
    Frames(20);
    EXPECT_EQ(none->Spawned, 0);
}

TEST_F(AmbientEffectsTest, CookieFramesRunForwardsBackwardsOrAtRandom) {
    engine::Object* light = world().create("Caustic Light");
    // Kept inactive while it is put together, so the cookie component starts with its textures and
    // speed in place.
    light->setActive(false);
    auto* caustics = light->addComponent<engine::render::CausticsLight>();
    caustics->framesPerSecond = 12;
    auto* cookie = light->addComponent<AnimateCookieTexture>();
    cookie->textures = engine::render::makeCausticsCookies(4, 8);
    cookie->fps = 10;
    light->setActive(true);
    std::vector<int> shown;
    // Ten pictures a second and five frames a step show one new picture per step; with four
    // pictures, six steps reach 3 and go round to 0 and 1.
    for (int i = 0; i < 6; ++i) {
        Frames(5); // a tenth of a second
        shown.push_back(caustics->cookieIndex);
    }
    EXPECT_EQ(caustics->framesPerSecond, 0) << "the light's own cycling is off";
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 0, 1})) << "one frame each tenth, back to 0 after the last";

    cookie->animMode = AnimMode::backwards;
    // From 0 a step backwards wraps to the last of the four pictures, 3, and then goes on to 2.
    cookie->frameNr = 0;
    EXPECT_EQ(cookie->NextFrame(), 3);
    EXPECT_EQ(cookie->NextFrame(), 2);
    cookie->animMode = AnimMode::random;
    // A random choice can be checked only for its bounds, so it is drawn often enough to make a
    // stray index likely to show.
    for (int i = 0; i < 50; ++i) {
        const int frame = cookie->NextFrame();
        EXPECT_GE(frame, 0);
        EXPECT_LT(frame, 4);
    }
}

TEST_F(AmbientEffectsTest, ACookieWithNothingToShowLeavesTheLightAlone) {
    // Two ways to have nothing to show: no textures at a normal speed, then textures at a speed of
    // 0. In both the light keeps its own 12 frames a second, which a working cookie would have set
    // to 0.
    for (const bool noTextures : {true, false}) {
        engine::Object* light = world().create("Light");
        light->setActive(false);
        auto* caustics = light->addComponent<engine::render::CausticsLight>();
        caustics->framesPerSecond = 12;
        auto* cookie = light->addComponent<AnimateCookieTexture>();
        if (!noTextures) cookie->textures = engine::render::makeCausticsCookies(2, 8);
        cookie->fps = noTextures ? 10 : 0;
        light->setActive(true);
        Frames(3);
        EXPECT_EQ(caustics->framesPerSecond, 12);
    }
    auto* lonely = world().create("No Light")->addComponent<AnimateCookieTexture>();
    Frames(1);
    // With no light beside it the component switches itself off.
    EXPECT_FALSE(lonely->enabled());
}

TEST_F(AmbientEffectsTest, FacingKeepsTheRotationWhenThereIsNoWayToFace) {
    engine::Object* looker = world().create("Looker");
    looker->transform().setPosition({1, 2, 3});
    looker->transform().setEulerAngles({0, 40, 0});
    const glm::quat before = looker->transform().rotation();
    // The looker's own position, a point straight above and one straight below: none lies to any
    // side, so there is no direction to turn to and the 40 degrees must stay.
    for (const glm::vec3 target : {glm::vec3(1, 2, 3), glm::vec3(1, 9, 3), glm::vec3(1, -5, 3)}) {
        LookAtBehaviour::Face(*looker, target);
        EXPECT_EQ(looker->transform().rotation(), before);
    }
    // Seven units ahead along z at the same height, which turns the looker from 40 degrees to
    // straight along z.
    LookAtBehaviour::Face(*looker, {1, 2, 10});
    EXPECT_NEAR(glm::distance(looker->transform().forward(), glm::vec3(0, 0, 1)), 0, 1e-4f);
}

} // namespace
} // namespace game::testing
