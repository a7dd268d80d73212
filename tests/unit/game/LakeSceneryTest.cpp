#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DepthOfField.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "game/flow/GameManager.h"
#include "game/world/LakeScenery.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using game::LakeScenery;

constexpr float kWater = game::GameManager::waterLevel;

class LakeSceneryTest : public ::testing::Test {
protected:
    Engine engine;
    render::Renderer renderer{engine};
    LakeScenery* lake = nullptr;

    void SetUp() override {
        {
            World::BuildScope scope(engine.world(), engine.world().openScene("Initial"));
            game::BuildLakeScenery(engine.world());
        }
        engine.runFrame(0.02);
        lake = LakeScenery::Find();
        ASSERT_NE(lake, nullptr);
    }
    render::Camera* camera() const { return lake->mainCamera->getComponent<render::Camera>(); }
};

TEST_F(LakeSceneryTest, TheStartViewLooksAtTheBoatFromAboveTheWater) {
    ASSERT_EQ(render::Camera::main(), camera());
    const glm::vec2 screen(1280, 720);
    const glm::vec3 boatOnScreen = camera()->worldToScreenPoint(lake->boat->transform().position(), screen);
    EXPECT_GT(boatOnScreen.z, 0) << "in front of the camera";
    EXPECT_GT(boatOnScreen.x, 0);
    EXPECT_LT(boatOnScreen.x, screen.x);
    EXPECT_GT(boatOnScreen.y, 0);
    EXPECT_LT(boatOnScreen.y, screen.y);
    EXPECT_GT(camera()->transform().position().y, kWater);
    EXPECT_EQ(camera()->clearMode, render::ClearMode::Sky);
    EXPECT_TRUE(renderer.settings.fog.enabled);
    EXPECT_FLOAT_EQ(renderer.settings.fog.end, 300);
}

// The camera's look follows its side of the surface inside the water volume; outside the
// volume it always counts as above water.
TEST_F(LakeSceneryTest, TheCameraLookFollowsItsSideOfTheSurface) {
    const auto placeAndStep = [&](glm::vec3 position) {
        camera()->transform().setPosition(position);
        engine.runFrame(0.02);
    };
    const auto expectUnderwater = [&](bool underwater, const char* where) {
        EXPECT_EQ(lake->waterTop->activeSelf(), !underwater) << where;
        EXPECT_EQ(lake->waterBottom->activeSelf(), underwater) << where;
        EXPECT_EQ(lake->causticLight->activeSelf(), underwater) << where;
        EXPECT_EQ(lake->mainCamera->getComponent<render::DepthOfField>()->enabled(), underwater) << where;
        EXPECT_FLOAT_EQ(camera()->farClip, underwater ? 100 : 400) << where;
        EXPECT_EQ(camera()->clearMode, underwater ? render::ClearMode::SolidColor : render::ClearMode::Sky) << where;
        EXPECT_FLOAT_EQ(renderer.settings.fog.start, underwater ? 5 : 200) << where;
        EXPECT_FLOAT_EQ(renderer.settings.fog.end, underwater ? 20 : 300) << where;
    };
    const glm::vec4 startingFog = renderer.settings.fog.color;
    placeAndStep({4, kWater - 5, 6});
    expectUnderwater(true, "below the surface");
    EXPECT_EQ(renderer.settings.fog.color, glm::vec4(0, 0.619f, 0.78f, 1));
    placeAndStep({4, kWater, 6});
    expectUnderwater(false, "exactly at the surface");
    EXPECT_EQ(renderer.settings.fog.color, startingFog);
    placeAndStep({4, kWater - 5, 6});
    expectUnderwater(true, "below again");
    placeAndStep({2000, kWater - 5, 6});
    expectUnderwater(false, "below the water's height, outside the volume");
}

TEST_F(LakeSceneryTest, TheFloorLiesBelowTheBoatAndTheShoreRisesAboveTheWater) {
    const auto terrains = render::Terrain::all();
    ASSERT_EQ(terrains.size(), 1u);
    const auto underBoat = terrains[0]->groundAt(0, 0);
    ASSERT_TRUE(underBoat);
    EXPECT_LT(*underBoat, kWater - 6) << "deep enough to dive under the boat";
    for (const glm::vec2 shore : {glm::vec2(260, 0), glm::vec2(0, -260), glm::vec2(-190, 190)}) {
        EXPECT_GT(*terrains[0]->groundAt(shore.x, shore.y), kWater) << shore.x << "," << shore.y;
    }
}

TEST_F(LakeSceneryTest, ThreeHundredDecorationsDrawInAFewInstancedCalls) {
    const render::RenderStats& stats = renderer.stats();
    EXPECT_GE(stats.instances, 300);
    EXPECT_LE(stats.drawCalls, 40);
}

} // namespace
