/*
 * Checks terrain sampling and its coarse far mesh, then the camera rig that trails a target. The
 * terrain tests hand setHeights a small grid and read back heights and triangle counts, while the
 * camera test runs engine frames until the rig has settled.
 */
#include "engine/core/Engine.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Terrain.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace engine::render;

TEST(TerrainTest, HeightsAreSampledBetweenGridPointsAndTerrainsAreListed) {
    Engine engine;
    Object* tile = engine.world().create("Plane");
    tile->transform().setPosition({100, 10, 0});
    auto* terrain = tile->addComponent<Terrain>();
    // Heights run along x first, then z, on a tile centred at its object: 0 and 2 at z = -5, 4 and
    // 6 at z = 5. The middle is their mean, 3, and groundAt adds the tile's own y of 10.
    terrain->setHeights({0, 2, 4, 6}, 2, {10, 10}, [](float, const glm::vec3&) { return glm::vec4(1); });
    EXPECT_FLOAT_EQ(*terrain->heightAt(95, -5), 0);
    EXPECT_FLOAT_EQ(*terrain->heightAt(105, 5), 6);
    EXPECT_FLOAT_EQ(*terrain->heightAt(100, 0), 3);
    EXPECT_FLOAT_EQ(*terrain->groundAt(100, 0), 13);
    EXPECT_FALSE(terrain->heightAt(0, 0)) << "outside the tile";
    ASSERT_TRUE(terrain->mesh);
    EXPECT_EQ(terrain->mesh->triangleCount(), 2u);

    Object* other = engine.world().create("Plane1");
    other->addComponent<Terrain>();
    other->setActive(false);
    EXPECT_EQ(Terrain::all().size(), 2u) << "inactive tiles count too";
}

// The far mesh takes every fourth height: its corners are corners of the full grid, so the two
// meet along the border, and the skirt below it closes what gap is left between them.
TEST(TerrainTest, TheFarMeshIsACoarserGridOfTheSameGroundWithASkirt) {
    Engine engine;
    auto* terrain = engine.world().create("Tile")->addComponent<Terrain>();
    constexpr int kColumns = 9;
    std::vector<float> heights(kColumns * kColumns);
    // An uneven pattern, so a coarse corner that took the wrong height would be unlikely to match
    // the full grid.
    for (int i = 0; i < kColumns * kColumns; ++i) heights[i] = static_cast<float>((i * 7) % 5);
    terrain->setHeights(heights, kColumns, {80, 80}, [](float, const glm::vec3&) { return glm::vec4(1); });
    ASSERT_TRUE(terrain->farMesh);
    EXPECT_EQ(terrain->mesh->triangleCount(), 128u);
    // 4 * 8 / 4 = 8 border edges, two skirt triangles each: 8 + 16 = 24 in total.
    const int border = 4 * (kColumns - 1) / Terrain::kFarStride;
    EXPECT_EQ(terrain->farMesh->triangleCount(), 8u + 2u * border) << "a 2x2-cell grid and its skirt";
    int corners = 0;
    for (const Vertex& v : terrain->farMesh->vertices) {
        for (const Vertex& full : terrain->mesh->vertices) {
            if (glm::distance(full.position, v.position) < 1e-4f) ++corners;
        }
    }
    EXPECT_EQ(corners, 9) << "every coarse corner is a full-grid corner";

    // Setting new heights also has to drop the far mesh left from the first call.
    terrain->setHeights(std::vector<float>(6 * 6, 1.0f), 6, {50, 50}, [](float, const glm::vec3&) { return glm::vec4(1); });
    EXPECT_FALSE(terrain->farMesh) << "five cells a side do not divide by the stride";
}

TEST(FollowCameraTest, SettlesBehindAndAboveTheTargetAndLooksAtIt) {
    Engine engine;
    Object* diver = engine.world().create("Diver");
    diver->transform().setPosition({0, 40, 0});
    diver->transform().setEulerAngles({0, 90, 0}); // facing +X
    Object* cam = engine.world().create("Camera");
    auto* rig = cam->addComponent<FollowCamera>();
    rig->target = diver;
    rig->distance = 4;
    rig->height = 1;
    rig->lookHeight = 1;
    for (int i = 0; i < 200; ++i) engine.runFrame(0.02);
    // Facing +X, 4 behind is x = -4 and 1 above is y = 41. The look point is at y = 41 too, so the
    // view ends up level.
    EXPECT_NEAR(glm::length(rig->position() - glm::vec3(-4, 41, 0)), 0, 1e-3f);
    EXPECT_NEAR(glm::dot(rig->forward(), glm::vec3(1, 0, 0)), 1, 1e-3f);

    engine.world().destroy(diver);
    // One frame passes without the target before the position is noted, and the next must not
    // change it.
    engine.runFrame(0.02);
    const glm::vec3 stayed = rig->position();
    engine.runFrame(0.02);
    EXPECT_EQ(rig->position(), stayed) << "a lost target leaves the rig where it is";
}

} // namespace
