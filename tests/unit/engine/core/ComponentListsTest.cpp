/*
 * Checks what a world returns when asked for its components by type: which ones a list holds, in
 * what order, and when a change to an object or component shows up in it. The fixture's add puts
 * one new component on a new object, so an object's place in creation order is also its
 * component's. Tests that destroy something run a frame before they look, because removal is
 * settled when the frame ends.
 */
#include "engine/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Swimmer : public Component {};
class Pikeling : public Swimmer {};
class Reed : public Component {};
// A second base before Component, so the listed pointer is not the component's own address.
class Marked {
public:
    virtual ~Marked() = default;
    int tag = 7;
};
class Marker : public Marked, public Component {};

class ComponentListsTest : public ::testing::Test {
protected:
    // Gives the component an object of its own, so a test can deactivate or destroy one without
    // touching the rest.
    template <typename T>
    T* add(const char* name) {
        return world.create(name)->addComponent<T>();
    }
    Engine engine;
    // Bound to the engine above, so engine has to stay declared first.
    World& world = engine.world();
};

TEST_F(ComponentListsTest, ListsKeepCreationOrderAcrossTypesAndSubtypes) {
    Swimmer* first = add<Swimmer>("first");
    add<Reed>("weed");
    // Asked once before more are made: the list then follows every later add.
    EXPECT_THAT(world.findComponents<Swimmer>(), ElementsAre(first));
    Pikeling* pike = add<Pikeling>("pike");
    Swimmer* last = add<Swimmer>("last");
    EXPECT_THAT(world.findComponents<Swimmer>(), ElementsAre(first, pike, last));
    EXPECT_THAT(world.findComponents<Pikeling>(), ElementsAre(pike));
    EXPECT_EQ(world.findComponent<Swimmer>(), first);
    Marker* buoy = add<Marker>("buoy");
    // An assert, since the next line dereferences what the same search finds.
    ASSERT_THAT(world.findComponents<Marked>(), ElementsAre(buoy));
    EXPECT_EQ(world.findComponent<Marked>()->tag, 7);
}

TEST_F(ComponentListsTest, DisabledComponentsStayListedAndInactiveObjectsLeaveUntilActiveAgain) {
    Swimmer* a = add<Swimmer>("a");
    Swimmer* b = add<Swimmer>("b");
    Swimmer* c = add<Swimmer>("c");
    b->setEnabled(false);
    EXPECT_THAT(world.findComponents<Swimmer>(), ElementsAre(a, b, c)); // the caller reads enabled()
    b->setEnabled(true);
    a->object().setActive(false);
    EXPECT_THAT(world.findComponents<Swimmer>(), ElementsAre(b, c));
    EXPECT_THAT(world.findComponents<Swimmer>(true), ElementsAre(a, b, c));
    EXPECT_EQ(world.findComponent<Swimmer>(), b);
    a->object().setActive(true);
    EXPECT_THAT(world.findComponents<Swimmer>(), ElementsAre(a, b, c)); // back in its creation place
}

TEST_F(ComponentListsTest, DestroyedComponentsLeaveTheListsAtTheEndOfTheFrame) {
    Swimmer* a = add<Swimmer>("a");
    Pikeling* b = add<Pikeling>("b");
    Swimmer* c = add<Swimmer>("c");
    world.destroy(&b->object());
    world.destroy(c);
    engine.runFrame(0.02);
    EXPECT_THAT(world.findComponents<Swimmer>(), ElementsAre(a));
    EXPECT_THAT(world.findComponents<Pikeling>(), IsEmpty());
    Swimmer* d = add<Swimmer>("d");
    EXPECT_THAT(world.findComponents<Swimmer>(), ElementsAre(a, d));
}

TEST_F(ComponentListsTest, DestroyingWhileIteratingAFoundListIsSafe) {
    for (int i = 0; i < 6; ++i) add<Swimmer>("fish");
    std::vector<Swimmer*> survivors;
    bool destroyNext = true;
    for (Swimmer* fish : world.findComponents<Swimmer>()) {
        // Fish 0, 2 and 4 are destroyed and 1, 3 and 5 survive, while each of the six steps spawns
        // one more: 3 + 6 = 9 remain after the frame.
        if (destroyNext) world.destroy(&fish->object());
        else survivors.push_back(fish);
        destroyNext = !destroyNext;
        add<Swimmer>("spawned"); // made during the walk: listed, but not in this walk
    }
    engine.runFrame(0.02);
    const std::vector<Swimmer*> found = world.findComponents<Swimmer>();
    ASSERT_EQ(found.size(), survivors.size() + 6);
    // Compares the first three places, so survivors must come before the spawned fish. The size
    // assert above keeps this three-argument equal from reading past the end of found.
    EXPECT_TRUE(std::equal(survivors.begin(), survivors.end(), found.begin()));
}

} // namespace
