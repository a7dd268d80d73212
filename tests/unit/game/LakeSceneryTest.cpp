/*
 * Builds the lake scene in a new engine for each test and checks what a player would meet there:
 * the view, the look above and below the surface, the ground and its collision, the water's colour
 * and the drawing cost. The fixture builds the scenery, lays the floor ring, runs one frame and
 * only then looks the scenery up. The tests go on from that state, moving the camera and stepping
 * a frame, or asking the terrain, physics and renderer directly. Camera and fog settings live in
 * the shared engine and renderer, so the steps inside one test depend on their order.
 */
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/DepthOfField.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Terrain.h"
#include "game/flow/GameManager.h"
#include "game/world/GameLayers.h"
#include "game/world/LakeModels.h"
#include "game/world/LakeScenery.h"
#include "game/world/TerrainRearranger.h"
#include "game/world/Level.h"

#include <optional>

#include <gtest/gtest.h>

namespace {

using namespace engine;
using game::LakeScenery;

constexpr float kWater = game::GameManager::waterLevel;

class LakeSceneryTest : public ::testing::Test {
protected:
    // The renderer is built from the engine, so the engine must stay declared first; members are
    // then destroyed in reverse, the renderer before its engine.
    Engine engine;
    render::Renderer renderer{engine};
    LakeScenery* lake = nullptr;

    void SetUp() override {
        {
            // The inner braces end the build scope before the floor ring is laid and the first
            // frame runs.
            World::BuildScope scope(engine.world(), engine.world().openScene("Initial"));
            game::BuildLakeScenery(engine.world());
        }
        // The level start-up lays the floor ring round the boat.
        engine.world().findComponent<game::TerrainRearranger>(true)->Init(0);
        engine.runFrame(0.02);
        lake = LakeScenery::Find();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the lake
        // pointer without checking it.
        ASSERT_NE(lake, nullptr);
    }
    render::Camera* camera() const { return lake->mainCamera->getComponent<render::Camera>(); }
};

TEST_F(LakeSceneryTest, TheStartViewLooksAtTheBoatFromAboveTheWater) {
    ASSERT_EQ(render::Camera::main(), camera());
    const glm::vec2 screen(1280, 720);
    // The result holds screen pixels in x and y and depth in z. Depth is checked as well because a
    // point behind the camera can still project inside 1280 by 720.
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
    // Moving the transform alone is not enough: a frame has to run before the look is read, so
    // that the scenery can react to the new position.
    const auto placeAndStep = [&](glm::vec3 position) {
        camera()->transform().setPosition(position);
        engine.runFrame(0.02);
    };
    // One flag drives the whole set, so a half-finished switch shows up as a failure. In both
    // states the fog ends inside the far clip, at 20 of 100 below and at 300 of 400 above, so
    // distant things are fully fogged before they are cut off.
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
    // Taken before the first dive, because going under replaces the fog colour; coming back up has
    // to restore this value.
    const glm::vec4 startingFog = renderer.settings.fog.color;
    placeAndStep({4, kWater - 5, 6});
    expectUnderwater(true, "below the surface");
    EXPECT_EQ(renderer.settings.fog.color, glm::vec4(0, 0.619f, 0.78f, 1));
    // A camera level with the surface counts as above it, so the underwater test has to be strict.
    placeAndStep({4, kWater, 6});
    expectUnderwater(false, "exactly at the surface");
    EXPECT_EQ(renderer.settings.fog.color, startingFog);
    placeAndStep({4, kWater - 5, 6});
    expectUnderwater(true, "below again");
    // Height and z are the same as in the underwater steps, so only x = 2000 can account for the
    // different result.
    placeAndStep({2000, kWater - 5, 6});
    expectUnderwater(false, "below the water's height, outside the volume");
}

// The highest ground under a point, as the diver meets it, or nothing off the lake.
std::optional<float> groundAt(float x, float z) {
    // Stays empty when no tile covers the point. The first hit seeds the maximum with its own
    // height, so ground below zero is not beaten by a default of 0; on a shared edge the higher of
    // the two tiles counts.
    std::optional<float> highest;
    for (const auto* terrain : render::Terrain::all()) {
        if (const auto g = terrain->groundAt(x, z)) highest = std::max(highest.value_or(*g), *g);
    }
    return highest;
}

TEST_F(LakeSceneryTest, AShallowBayUnderTheBoatADeepLakeAroundAndShoresAboveTheWater) {
    const auto underBoat = groundAt(0, 0);
    ASSERT_TRUE(underBoat);
    EXPECT_LT(*underBoat, kWater - 6) << "deep enough to dive under the boat";
    EXPECT_GT(*underBoat, kWater - 14) << "and shallow enough to see the floor";
    // Fish find room wherever the floor lies more than 12 below their water level, 57: on the
    // ring round the boat, and out in the lake wherever the ring is laid later.
    const float fishFloor = game::GameManager::kSpawnerWaterLevel - 12;
    // These points lie within 450 of the boat, so the laid tiles can answer for them.
    for (const glm::vec2 open : {glm::vec2(-330, -50), glm::vec2(0, -325), glm::vec2(400, -400)}) {
        const auto ground = groundAt(open.x, open.y);
        ASSERT_TRUE(ground) << open.x << "," << open.y;
        EXPECT_LT(*ground, fishFloor) << open.x << "," << open.y;
    }
    // These points lie beyond the ring, where no tile is laid, so the height function is asked
    // instead.
    for (const glm::vec2 open : {glm::vec2(0, -1000), glm::vec2(1000, 0), glm::vec2(-1000, -1000), glm::vec2(600, 100)}) {
        EXPECT_LT(game::LakeModels::FloorHeight(open.x, open.y), fishFloor) << open.x << "," << open.y;
    }
    for (const glm::vec2 shore : {glm::vec2(0, 260), glm::vec2(-200, 300)}) {
        // Missing ground counts as height 0, so a shore point that no tile covers fails the
        // comparison instead of throwing.
        EXPECT_GT(groundAt(shore.x, shore.y).value_or(0), kWater) << shore.x << "," << shore.y;
    }
    for (const glm::vec2 rim : {glm::vec2(900, 700), glm::vec2(1270, 0), glm::vec2(0, -1270)}) {
        EXPECT_GT(game::LakeModels::FloorHeight(rim.x, rim.y), kWater) << rim.x << "," << rim.y;
    }
    EXPECT_FALSE(groundAt(1300, 0)) << "the ring reaches 450 round the boat, no more";
}

// Neighbouring tiles of the ring meet edge to edge, between their samples too.
TEST_F(LakeSceneryTest, TheFloorTilesMeetWithoutSteps) {
    const auto terrains = render::Terrain::all();
    // Three by three tiles, each 300 wide, make the 900 from -450 to 450; the inner edges
    // therefore run at -150 and 150.
    ASSERT_EQ(terrains.size(), 9u);
    for (const glm::vec2 edge : {glm::vec2(150, 7.5f), glm::vec2(-150, -151), glm::vec2(42.5f, 150), glm::vec2(-302.5f, -150),
                                 glm::vec2(-449, 150), glm::vec2(150, 448)}) {
        std::vector<float> heights;
        for (const auto* terrain : terrains) {
            if (const auto g = terrain->groundAt(edge.x, edge.y)) heights.push_back(*g);
        }
        // Each point has just one coordinate on an inner edge, which makes exactly two tiles
        // answer. At a corner such as (150, 150) four tiles would meet and this count would be
        // wrong.
        ASSERT_EQ(heights.size(), 2u) << edge.x << "," << edge.y;
        EXPECT_NEAR(heights[0], heights[1], 1e-3f) << edge.x << "," << edge.y;
    }
}

// Fish probe the floor's collision surface, which lies exactly on the drawn one.
TEST_F(LakeSceneryTest, TheFloorCollidesWhereItIsDrawn) {
    auto& physics = PhysicsWorld::of(engine);
    for (const glm::vec2 at : {glm::vec2(3, 4), glm::vec2(-400, -300), glm::vec2(440, 250), glm::vec2(150, 10)}) {
        // The ray starts at 500 and reaches down to -500. The layer mask and the ignored triggers
        // leave only the solid floor to stop it. The points must stay inside the ring, since the
        // ground height is dereferenced below.
        const auto hit = physics.raycast({at.x, 500, at.y}, {0, -1, 0}, 1000, PhysicsLayers::bit(game::GameLayers::kPlane),
                                         TriggerQuery::Ignore);
        ASSERT_TRUE(hit) << at.x << "," << at.y;
        EXPECT_NEAR(hit->point.y, *groundAt(at.x, at.y), 0.6f) << at.x << "," << at.y;
    }
}

// Wherever the camera goes on the lake, the surface lies under it.
TEST_F(LakeSceneryTest, TheWaterSurfaceTravelsWithTheCamera) {
    camera()->transform().setPosition({-700, kWater + 4, 433});
    engine.runFrame(0.02);
    const glm::vec3 surface = lake->waterTop->transform().position();
    // The surface may sit up to 3 units from the camera sideways, but its height has to be the
    // water level itself, and both faces must share one position.
    EXPECT_NEAR(surface.x, -700, 3);
    EXPECT_NEAR(surface.z, 433, 3);
    EXPECT_FLOAT_EQ(surface.y, kWater);
    EXPECT_EQ(lake->waterBottom->transform().position(), surface);
}

TEST_F(LakeSceneryTest, TheLakesColourTintsBothFacesOfTheWater) {
    auto* level = lake->object().getComponent<game::Level>();
    ASSERT_NE(level, nullptr);
    // Lake 13 is a very dark blue, 22 of 255 in the blue channel alone, and both faces have to
    // take it.
    level->SetLevelColors(13);
    for (const Object* face : {lake->waterTop.get(), lake->waterBottom.get()}) {
        const auto& material = face->getComponent<render::MeshRenderer>()->material;
        EXPECT_EQ(material->shader(), "FX/Water") << face->name();
        EXPECT_EQ(material->color("_RefrColor"), glm::vec4(0, 0, 22 / 255.0f, 1)) << face->name();
        EXPECT_EQ(material->color("_HorizonColor"), glm::vec4(0, 0, 22 / 255.0f, 1)) << face->name();
    }
}

TEST_F(LakeSceneryTest, ThreeHundredDecorationsDrawInAFewInstancedCalls) {
    EXPECT_GE(engine.world().findComponents<render::MeshRenderer>().size(), 300u);
    // Only what the camera sees is submitted: still well over a hundred, in a few calls.
    const render::RenderStats& stats = renderer.stats();
    // The figures come from the frame run in SetUp, as this test steps none itself. At least 100
    // instances in at most 40 calls means 2.5 or more per call on average.
    EXPECT_GE(stats.instances, 100);
    EXPECT_LE(stats.drawCalls, 40);
}

} // namespace
