/*
 * Checks a ring of nine lake tiles that follows the diver, along with the water and the square
 * that travel with him. Lay starts the creation and runs one frame to finish it; SwimTo then moves
 * the diver, synchronises physics and calls Follow directly, without a frame. Follow reuses the
 * tiles it has, so an index in terrains stays with the same tile while its place changes. The
 * ground of a moved tile is read later, one tile a frame, so tests of the floor must run frames
 * before they look.
 */
#include "WorldFixture.h"

#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Terrain.h"
#include "game/world/LakeModels.h"
#include "game/world/TerrainRearranger.h"

#include <algorithm>
#include <set>

namespace game::testing {
namespace {

class TerrainRearrangerTest : public WorldFixture {
protected:
    // Fills in by hand the references the component works with, before the first Init. Tests that
    // need other templates replace terrainPref before they call Lay.
    TerrainRearrangerTest() {
        engine::Object* object = world().create("Terrain");
        ring = object->addComponent<TerrainRearranger>();
        for (int i = 0; i < kLakeTileTemplates; ++i) ring->terrainPref.push_back("Terrain/Lake " + std::to_string(i));
        ring->container = object;
        ring->water = world().create("Water");
        ring->square = world().create("square");
        ring->player = diver;
        diver->transform().setPosition({0, 40, 0});
    }

    // Also serves to start again: a further call replaces the old ring, so each case in a loop
    // begins from freshly laid tiles.
    void Lay(int lake = 0) {
        ring->Init(lake);
        Frames(1);
    }
    glm::vec3 At(int i) { return ring->terrains[static_cast<std::size_t>(i)]->transform().position(); }
    // Puts the diver over a point (above the north shore's hills too) and runs the follow step.
    void SwimTo(float x, float z) {
        // Physics must know the new places before Follow looks for the tile under the diver. Since
        // no frame runs, tiles that Follow moves still wait for their ground afterwards.
        diver->transform().setPosition({x, 100, z});
        physics.syncTransforms();
        ring->Follow();
    }
    // The tiles whose place changed since `before`.
    std::vector<int> Moved(const std::vector<glm::vec3>& before) {
        // Indices come out in ascending order, so expected lists must be written that way too.
        std::vector<int> moved;
        for (int i = 0; i < 9; ++i) {
            if (glm::distance(before[static_cast<std::size_t>(i)], At(i)) > 0.01f) moved.push_back(i);
        }
        return moved;
    }
    std::vector<glm::vec3> Places() {
        std::vector<glm::vec3> places;
        for (int i = 0; i < 9; ++i) places.push_back(At(i));
        return places;
    }
    // Nine tiles on the nine places round the current one, one each.
    void ExpectFullRing() {
        ASSERT_EQ(ring->terrains.size(), 9u);
        const glm::vec3 c = ring->currentTerrain->transform().position();
        // The set drops repeats. Only nine whole offsets lie within one tile of the centre, so
        // nine distinct entries mean no gap and no two tiles on one place.
        std::set<std::pair<int, int>> taken;
        for (int i = 0; i < 9; ++i) {
            // In tile widths: a tile at x = 450 round a centre at x = 150 gives 300 / 300 = 1.
            const glm::vec3 d = (At(i) - c) / ring->width;
            EXPECT_NEAR(d.x, std::round(d.x), 1e-4f);
            EXPECT_NEAR(d.z, std::round(d.z), 1e-4f);
            EXPECT_LE(std::abs(std::round(d.x)), 1);
            EXPECT_LE(std::abs(std::round(d.z)), 1);
            taken.insert({static_cast<int>(std::round(d.x)), static_cast<int>(std::round(d.z))});
        }
        EXPECT_EQ(taken.size(), 9u);
    }

    TerrainRearranger* ring = nullptr;
};

TEST_F(TerrainRearrangerTest, CreationSpreadsTheFirstEightRoundTheLast) {
    Lay();
    ASSERT_TRUE(ring->isInit);
    ASSERT_EQ(ring->terrains.size(), 9u);
    // Ordered by x, then z, with the centre left out because the ninth tile takes it. A tile's
    // position is its low corner, so tile 6 at {1, 0} starts at x = 150, z = -150 and covers x up
    // to 450 and z up to 150.
    const glm::vec2 offsets[8] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(At(i).x, -150 + offsets[i].x * 300, 0.01f);
        EXPECT_NEAR(At(i).y, -6, 0.01f);
        EXPECT_NEAR(At(i).z, -150 + offsets[i].y * 300, 0.01f);
    }
    EXPECT_NEAR(glm::distance(At(8), glm::vec3(-150, -6, -150)), 0, 0.01f);
    EXPECT_EQ(ring->currentTerrain.get(), ring->terrains[8].get());
    EXPECT_EQ(ring->terrains[8]->name(), "Lake Floor8");
}

TEST_F(TerrainRearrangerTest, StepsMoveTheRowsLeftBehind) {
    struct Case {
        const char* name;
        glm::vec2 to;
        int onto;
        std::vector<int> moved;
    };
    // Going east leaves the column at x offset -1 behind, tiles 0 to 2. The diagonal also leaves
    // the row at z offset -1, which is tiles 0, 3 and 5; tile 0 is in both, so five move and not
    // six.
    const Case cases[] = {
        {"east onto tile 6", {300, 0}, 6, {0, 1, 2}},
        {"diagonal onto tile 7", {300, 300}, 7, {0, 1, 2, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lay();
        const auto before = Places();
        SwimTo(c.to.x, c.to.y);
        EXPECT_EQ(ring->currentTerrain.get(), ring->terrains[static_cast<std::size_t>(c.onto)].get());
        EXPECT_EQ(Moved(before), c.moved);
        ExpectFullRing();
        // Moved, never made anew.
        EXPECT_EQ(ring->terrains.size(), 9u);
    }
    // Laid again because the diagonal case left the ring shifted. The tiles at x = -450 must jump
    // three widths, to 450.
    Lay();
    SwimTo(300, 0);
    for (int i : {0, 1, 2}) EXPECT_NEAR(At(i).x, 450, 0.01f);
}

TEST_F(TerrainRearrangerTest, AMovedTileStandsOnTheLakeFloorOfItsNewPlace) {
    Lay();
    SwimTo(300, 0);
    EXPECT_EQ(ring->pendingTiles(), 3u) << "read one a frame";
    // One frame for each waiting tile.
    Frames(3);
    EXPECT_EQ(ring->pendingTiles(), 0u);
    // The ray below would otherwise meet the ground as physics last knew it.
    physics.syncTransforms();
    engine::Object* tile = ring->terrains[0].get();
    const auto* terrain = tile->getComponent<engine::render::Terrain>();
    ASSERT_NE(terrain, nullptr);
    // Tile 0 now covers x 450 to 750 and z -450 to -150. The points are its low corner, its
    // middle, one near the far corner and one off the diagonal.
    for (const glm::vec2 p : {glm::vec2(450, -450), glm::vec2(600, -300), glm::vec2(745, -155), glm::vec2(500, -200)}) {
        SCOPED_TRACE(p.x);
        const auto ground = terrain->groundAt(p.x, p.y);
        ASSERT_TRUE(ground.has_value());
        EXPECT_NEAR(*ground, LakeModels::FloorHeight(p.x, p.y), 1e-3f);
        // And the diver feels it there too.
        const auto hit = physics.raycast({p.x, 200, p.y}, {0, -1, 0}, 400, engine::PhysicsLayers::bit(GameLayers::kPlane));
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object, tile);
        EXPECT_NEAR(hit->point.y, LakeModels::FloorHeight(p.x, p.y), 0.01f);
    }
}

TEST_F(TerrainRearrangerTest, TheWaterJumpsOnlyPastFiftyOnEveryThirtiethFrame) {
    diver->transform().setPosition({0, 0, 0});
    Lay();
    Frames(40);
    const glm::vec3 start = ring->water->transform().position();
    diver->transform().setPosition({45, 0, 0});
    // Thirty frames include one on which the water is checked, whatever the count was at the
    // start, so only the distance can hold it back.
    Frames(30);
    EXPECT_EQ(ring->water->transform().position(), start) << "45 from the last jump is not enough";
    diver->transform().setPosition({60, 0, 0});
    while (engine.clock().frameCount() % 30 != 0) Frames(1);
    EXPECT_EQ(ring->water->transform().position().x, start.x) << "not before a frame of the thirty";
    // The distance of 60 is already enough, and the frame that takes the count one past a multiple
    // of 30 makes the jump. The square follows 150 further along x, at 60 + 150 = 210.
    Frames(1);
    EXPECT_EQ(engine.clock().frameCount() % 30, 1u);
    EXPECT_NEAR(ring->water->transform().position().x, 60, 1e-4f);
    EXPECT_NEAR(ring->square->transform().position().x, 210, 1e-4f);
}

TEST_F(TerrainRearrangerTest, TheLakeNumberPicksItsTemplateAndWrapsRound) {
    engine.templates().add("Test/A", [](engine::World& w, engine::Object* p) { return w.create("A", p); });
    engine.templates().add("Test/B", [](engine::World& w, engine::Object* p) { return w.create("B", p); });
    engine.templates().add("Test/C", [](engine::World& w, engine::Object* p) { return w.create("C", p); });
    ring->terrainPref = {"Test/A", "Test/B", "Test/C"};
    // With three templates, 5 wraps to index 2 and 3 to index 0. The -1 must wrap to 2 as well,
    // although the % operator in C++ would give -1. The tile's index is added to the name, hence
    // "C0".
    for (const auto& [lake, name] : {std::pair{5, "C"}, std::pair{-1, "C"}, std::pair{1, "B"}, std::pair{3, "A"}}) {
        SCOPED_TRACE(lake);
        Lay(lake);
        EXPECT_EQ(ring->terrains[0]->name(), std::string(name) + "0");
    }
}

// A lake number cannot be wrapped over zero templates, so Init has to leave the ring unlaid and
// isInit false.
TEST_F(TerrainRearrangerTest, NoTemplatesLayNothing) {
    ring->terrainPref.clear();
    Lay();
    EXPECT_FALSE(ring->isInit);
    EXPECT_TRUE(ring->terrains.empty());
}

TEST_F(TerrainRearrangerTest, ASecondStartOrAnUnloadNeverLeavesMoreThanNineTiles) {
    const auto tilesInWorld = [&] {
        // Destroyed objects can still be listed until their removal goes through, so those already
        // marked are not counted.
        return std::count_if(world().objects().begin(), world().objects().end(),
                             [](const auto& o) { return !o->destroyPending() && o->name().starts_with("Lake Floor"); });
    };
    Lay();
    ring->Init(1); // before the end of the frame, as a start-up right after a lake load does
    ring->Init(2);
    Frames(2);
    EXPECT_EQ(tilesInWorld(), 9);
    EXPECT_TRUE(ring->isInit);
    ring->Init(0);
    // Comes before the frame that would finish the laying, so the frames that follow must not
    // bring any tile back.
    ring->UnloadTerrains(); // during the creation
    Frames(2);
    EXPECT_FALSE(ring->isInit);
    EXPECT_EQ(tilesInWorld(), 0);
    EXPECT_FALSE(ring->currentTerrain);
}

TEST_F(TerrainRearrangerTest, OnlyARingTileUnderTheDiverMovesTheRing) {
    Lay();
    engine::Object* raft = world().create("Raft");
    raft->setLayer(GameLayers::kPlane);
    // Hangs over tile 6 and below the diver's height of 100, so it is the first thing under him.
    // Without it, this same swim steps onto tile 6.
    raft->transform().setPosition({300, 35, 0});
    raft->addComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(20, 1, 20));
    const auto before = Places();
    SwimTo(300, 0);
    EXPECT_TRUE(Moved(before).empty());
    EXPECT_EQ(ring->currentTerrain.get(), ring->terrains[8].get());
}

TEST_F(TerrainRearrangerTest, ADiverFarOutsideTheRingGetsItLaidRoundHim) {
    Lay();
    // The ring reaches only to 450, so no tile lies under the diver to step onto.
    SwimTo(1400, -2000);
    const glm::vec3 c = ring->currentTerrain->transform().position();
    // The current tile must contain him, measured from its low corner: a tile at x = 1350 would
    // give 50, and one at z = -2250 would give 250.
    EXPECT_LE(1400 - c.x, 300.0f);
    EXPECT_GE(1400 - c.x, 0.0f);
    EXPECT_LE(-2000 - c.z, 300.0f);
    EXPECT_GE(-2000 - c.z, 0.0f);
    ExpectFullRing();
}

} // namespace
} // namespace game::testing
