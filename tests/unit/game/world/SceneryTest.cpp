/*
 * Exercises two components that sit on one moving object: PreGameSpace, which names nine tiles and
 * keeps them laid 300 apart round the mover, and GameSpace5, which scatters decorations inside a
 * window that follows it. The first fixture builds tiles and a mover, and the second derives from
 * it and adds a floor, water and a window. The tests change the mover's transform directly, run
 * frames, then read names and positions back from the world. The two components also share the
 * stored graphics settings, so the start-up tests set or clear the preference store first.
 */
#include "WorldFixture.h"

#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "game/flow/Global.h"
#include "game/world/GameSpace5.h"
#include "game/world/PreGameSpace.h"
#include "game/world/decor.h"

#include <cmath>
#include <map>

namespace game::testing {
namespace {

// The named ring: nine tiles tagged "Terrain" with floors on the "plane" layer, and the object
// that moves over them.
class PreGameSpaceTest : public WorldFixture {
protected:
    // At the ring's spacing of 300, a collider 299 wide leaves a gap of 1 between neighbours, so
    // no point lies over two tiles.
    engine::Object* Tile(const std::string& name, const glm::vec3& at, bool tagged = true) {
        engine::Object* tile = world().create(name);
        if (tagged) tile->setTag("Terrain");
        tile->setLayer(GameLayers::kPlane);
        tile->transform().setPosition(at);
        tile->addComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(299, 1, 299));
        return tile;
    }
    // Keeps the object in the member mover so that tests can move it later. DecorContainer is set
    // before any frame runs, and GameSpace5 joins the same object only on request, because
    // start-up behaves differently with it.
    PreGameSpace* Mover(bool withWindow = false) {
        mover = world().create("Mover");
        mover->transform().setPosition({-150, 20, -150});
        auto* space = mover->addComponent<PreGameSpace>();
        space->DecorContainer = world().create("Decor");
        if (withWindow) mover->addComponent<GameSpace5>();
        return space;
    }
    // A snapshot, to be taken again after each step. Two tiles with one name would share an entry,
    // so a duplicate shows up as some other name missing.
    std::map<std::string, glm::vec3> Names() {
        std::map<std::string, glm::vec3> out;
        for (engine::Object* t : world().findAllWithTag("Terrain")) out[t->name()] = t->transform().position();
        return out;
    }
    engine::Object* mover = nullptr;
};

TEST_F(PreGameSpaceTest, LaysTheNamedRingAndStepsOntoPlane4) {
    // All nine start at the origin with no ring names beyond "Plane", so the names and places
    // checked below come from the first frame.
    Tile("Plane", {0, 0, 0});
    for (int i = 0; i < 8; ++i) Tile("Floor " + std::to_string(i), {0, 0, 0});
    engine::Object* square = world().create("square");
    Mover();
    Frames(1);
    // Offsets count tiles along x and z from the mover's start at (-150, -150): "Plane4" at {-1,
    // 1} belongs at x = -150 - 300 = -450 and z = -150 + 300 = 150.
    const std::pair<const char*, glm::vec2> ring[] = {{"Plane", {0, 0}},    {"Plane1", {1, 0}},  {"Plane2", {1, 1}},
                                                      {"Plane3", {0, 1}},   {"Plane4", {-1, 1}}, {"Plane5", {-1, 0}},
                                                      {"Plane6", {-1, -1}}, {"Plane7", {0, -1}}, {"Plane8", {1, -1}}};
    auto names = Names();
    for (const auto& [name, offset] : ring) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(names.count(name));
        EXPECT_NEAR(glm::distance(names[name], glm::vec3(-150 + offset.x * 300, -6, -150 + offset.y * 300)), 0, 0.01f);
    }
    EXPECT_EQ(square->transform().position(), glm::vec3(150, 14, 150));

    // Onto "Plane4": the tiles named "Plane3", "Plane5" and "Plane" stay; five move.
    std::map<engine::Object*, glm::vec3> before;
    // The step renames tiles, so identity is held by pointer. This map keeps the names from before
    // the step, and later lookups in it use those old names.
    std::map<std::string, engine::Object*> byName;
    for (engine::Object* t : world().findAllWithTag("Terrain")) {
        before[t] = t->transform().position();
        byName[t->name()] = t;
    }
    // Exactly over the old "Plane4", which becomes the new centre.
    mover->transform().setPosition({-450, 20, 150});
    physics.syncTransforms();
    Frames(1);
    // A tile that stays is renamed for its place round the new centre: the old "Plane3" at {0, 1}
    // is now one tile east of it, so it becomes "Plane1". A tile that moves takes a free place:
    // the old "Plane7" goes from z = -450 to z = 450 and becomes "Plane2".
    const std::pair<const char*, const char*> renames[] = {{"Plane7", "Plane2"}, {"Plane6", "Plane3"}, {"Plane2", "Plane4"},
                                                           {"Plane1", "Plane5"}, {"Plane8", "Plane6"}, {"Plane3", "Plane1"},
                                                           {"Plane5", "Plane7"}, {"Plane", "Plane8"},  {"Plane4", "Plane"}};
    for (const auto& [from, to] : renames) EXPECT_EQ(byName[from]->name(), to) << from;
    int moved = 0;
    // Each comparison adds 0 or 1. The fourth tile that stays is the old "Plane4" itself, which
    // leaves five of the nine.
    for (const auto& [tile, at] : before) moved += glm::distance(at, tile->transform().position()) > 0.01f;
    EXPECT_EQ(moved, 5);
    for (const char* staying : {"Plane3", "Plane5", "Plane"}) EXPECT_EQ(byName[staying]->transform().position(), before[byName[staying]]);
    names = Names();
    for (const auto& [name, offset] : ring) {
        EXPECT_NEAR(glm::distance(names[name], glm::vec3(-450 + offset.x * 300, -6, 150 + offset.y * 300)), 0, 0.01f) << name;
    }
}

TEST_F(PreGameSpaceTest, UntaggedTilesAreLeftToTheOtherRing) {
    engine::Object* tile = Tile("Lake Floor3", {300, 0, 0}, false);
    Mover();
    Frames(1);
    // Directly over the untagged tile, where a ring that ignored the tag would rename or move it.
    mover->transform().setPosition({300, 20, 0});
    Frames(2);
    EXPECT_EQ(tile->name(), "Lake Floor3");
    EXPECT_EQ(tile->transform().position(), glm::vec3(300, 0, 0));
}

// A start with an empty store measures for a while and then records that it has done so. Without a
// window, 60 frames a second stores level 2 and 30 stores level 1, while 8 stores no level at all.
// With a window the level ends at 0 whatever the rate.
TEST_F(PreGameSpaceTest, TheFirstStartProbesTheFrameRate) {
    struct Case {
        double fps;
        bool withWindow;
        std::optional<int> graphics;
    };
    const Case cases[] = {{60, false, 2}, {30, false, 1}, {8, false, std::nullopt}, {60, true, 0}, {8, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        // Each case must look like a first start, and the previous mover has to go so that its
        // components do not act in the next case.
        store->deleteAll();
        if (mover) world().destroy(mover);
        Mover(c.withWindow);
        // Two and a half seconds of game time at each rate: 150 frames at 60, 75 at 30 and 20 at
        // 8.
        Frames(static_cast<int>(2.5 * c.fps), 1.0 / c.fps);
        EXPECT_EQ(store->getInt("GraphicsSet"), 1);
        // Tells a level that was never stored apart from a stored 0.
        EXPECT_EQ(store->hasKey("Graphics"), c.graphics.has_value());
        if (c.graphics) { EXPECT_EQ(store->getInt("Graphics"), *c.graphics); }
        if (c.withWindow) { EXPECT_TRUE(mover->getComponent<GameSpace5>()->isResLoaded); }
    }
}

TEST_F(PreGameSpaceTest, AMeasuredDeviceStartsTheWindowAtOnce) {
    store->setInt("GraphicsSet", 1);
    store->setInt("Graphics", 2);
    Mover(true);
    // One frame is enough here because GraphicsSet is already stored, so there is no measuring to
    // wait for.
    Frames(1);
    EXPECT_TRUE(mover->getComponent<GameSpace5>()->isResLoaded);
    EXPECT_EQ(store->getInt("Graphics"), 0);
    // Level 2 loaded the fuller set: both corals, five grasses, a rock group and seven seaweeds.
    EXPECT_EQ(mover->getComponent<PreGameSpace>()->templates.size(), 2u + 5u + 1u + 7u);
}

// A window over a floor that covers only x >= 0, and a decoration template.
class GameSpace5Test : public PreGameSpaceTest {
protected:
    GameSpace5Test() {
        engine::Object* floor = world().create("Floor");
        floor->setLayer(GameLayers::kPlane);
        // The box is 1000 wide and 2 high round this centre, so the floor runs from x = 0 to 1000
        // with its top at y = 11, the height expected of copies.
        floor->transform().setPosition({500, 10, 0});
        floor->addComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(1000, 2, 4000));
        world().create("Water")->setTag("Water");
        world().findWithTag("Water")->transform().setPosition({0, 50.3f, 0});
        space = Mover(true);
        window = mover->getComponent<GameSpace5>();
        coral = space->LoadTemplate("env/corals/Coral 03 Small Prefab", 0);
        physics.syncTransforms();
        // Filled in by hand because StandObject is called before any frame has run. x11 is half
        // the window's width, and the second count caps the decorations.
        window->preGameSpace = space;
        window->all_obj_cnt = {5, 120};
        window->x11 = 340;
        window->water_level = 50.3f;
    }
    std::vector<engine::Object*> Copies() { return world().findAllWithTag("decor"); }

    PreGameSpace* space = nullptr;
    GameSpace5* window = nullptr;
    engine::Object* coral = nullptr;
};

TEST_F(GameSpace5Test, StandObjectPlacesNamedCopiesOnTheFloorOnly) {
    window->x1 = -200;
    window->x2 = 200;
    window->z1 = -300;
    window->z2 = 300;
    // The range holds 20 by 30 cells of 20, and half of them lie at x < 0, over no floor.
    window->StandObject(200, *coral, 1, 2, 20, true);
    const auto copies = Copies();
    ASSERT_GT(copies.size(), 20u);
    for (engine::Object* copy : copies) {
        const glm::vec3 p = copy->transform().position();
        SCOPED_TRACE(copy->name());
        EXPECT_GE(p.x, 0.0f) << "no copy where there is no floor";
        // Finds the copy's offset inside its cell: x = 47 gives floor(247 / 20) = 12, a cell
        // starting at -200 + 240 = 40, and an offset of 7. Copies keep 2 away from both cell
        // edges, hence 2 to 18.
        const float ox = p.x - (-200 + std::floor((p.x + 200) / 20) * 20);
        const float oz = p.z - (-300 + std::floor((p.z + 300) / 20) * 20);
        EXPECT_GE(ox, 2.0f - 1e-3f);
        EXPECT_LE(ox, 18.0f + 1e-3f);
        EXPECT_GE(oz, 2.0f - 1e-3f);
        EXPECT_LE(oz, 18.0f + 1e-3f);
        EXPECT_NEAR(p.y, 11, 0.01f);
        // The cast cuts toward zero and nothing separates the numbers, so x = 47.6 and z = -12.3
        // end the name in "47-12".
        EXPECT_EQ(copy->name(), "Coral 03 Small Prefab" + std::to_string(static_cast<int>(p.x)) + std::to_string(static_cast<int>(p.z)));
    }
}

TEST_F(GameSpace5Test, OfTwoOverlappingDecorationsOneGoes) {
    const auto place = [&](const char* name, const glm::vec3& at) {
        // Instantiated directly, not through StandObject, so that the test picks each name and
        // distance.
        engine::Object* d = engine.templates().instantiate("env/corals/Coral 03 Small Prefab", space->DecorContainer.get());
        d->setName(name);
        d->setTag("decor");
        d->transform().setPosition(at);
        return d->getComponent<decor>();
    };
    place("First", {100, 11, 0});
    EXPECT_TRUE(place("Second", {101, 11, 0.5f})->RemoveIfOverlapping());
    EXPECT_FALSE(place("Boat", {100.5f, 11, 0})->RemoveIfOverlapping()) << "the boat stays";
    EXPECT_FALSE(place("Far", {150, 11, 0})->RemoveIfOverlapping());
    // Lets the removal take effect before the survivors are listed. The loaded template must not
    // appear among them either.
    Frames(1);
    std::vector<std::string> left;
    for (engine::Object* d : Copies()) left.push_back(d->name());
    EXPECT_EQ(left, (std::vector<std::string>{"First", "Boat", "Far"}));
}

TEST_F(GameSpace5Test, SwimmingFillsAheadPrunesBehindAndATeleportRecentres) {
    mover->transform().setPosition({0, 20, 0});
    window->onStart(space);
    Frames(1);
    for (int step = 0; step < 60; ++step) {
        // Sixty steps of 20 take the mover from 0 to 1200. After each one, nothing may remain
        // behind the window's near edge.
        mover->transform().translate({20, 0, 0});
        Frames(1);
        for (engine::Object* d : Copies()) ASSERT_GE(d->transform().position().x, window->x1 - 1e-3f);
        for (const auto& c : window->creatures()) ASSERT_GE(c->transform().position().x, window->x1 - 1e-3f);
    }
    // x1 + x11 is the window's centre, which may differ from the mover by a little over two steps.
    EXPECT_NEAR(window->x1 + window->x11, 1200, 41);
    EXPECT_LE(static_cast<int>(Copies().size()), window->all_obj_cnt[1] + 5);
    // Far beyond the old window, so one frame must move every edge at once. The floor ends at x =
    // 1000, so the last loop looks for copies left behind.
    mover->transform().setPosition({5000, 20, 3000});
    Frames(1);
    EXPECT_NEAR(window->x1, 5000 - 340, 1e-3f);
    EXPECT_NEAR(window->z2, 3000 + 340, 1e-3f);
    for (engine::Object* d : Copies()) EXPECT_GE(d->transform().position().x, 5000 - 340);
}

} // namespace
} // namespace game::testing
