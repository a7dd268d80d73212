/*
 * Checks the transform hierarchy and the object tree built on it, using hand-worked poses. The
 * first tests fix the Euler convention and how angles read back; the next ones compose, reparent
 * and move parents while reading children, because world poses are kept between reads and must be
 * refreshed when something above them changes. The rest cover activity, sibling order and lookups
 * by name, tag and component type. Nearly all expected values can be followed by hand from the
 * numbers set just before them, and no test runs a frame.
 */
#include "engine/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace engine;
using ::testing::ElementsAre;

// Default tolerance for positions, directions and scales; rotations and angles have their own
// limits below.
constexpr float kEps = 1e-4f;

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Same rotation: q and -q are one rotation.
void expectSameRotation(const glm::quat& actual, const glm::quat& expected) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so 1 or
    // -1 means the same rotation and abs folds the two together.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

// Angles compared round the circle, so 359.9999 matches 0.
void expectSameAngles(const glm::vec3& actual, const glm::vec3& expected) {
    for (int i = 0; i < 3; ++i) {
        // The remainder drops whole turns: 370 against 10 leaves a gap of 360, which becomes 0.
        // Taking the smaller of the gap and 360 minus the gap then measures the short way round.
        const float gap = std::fmod(std::abs(actual[i] - expected[i]), 360.0f);
        EXPECT_LT(std::min(gap, 360.0f - gap), 1e-2f) << "axis " << i << ": " << actual[i] << " vs " << expected[i];
    }
}

std::vector<std::string> names(const std::vector<Object*>& objects) {
    std::vector<std::string> out;
    for (const Object* o : objects) out.push_back(o->name());
    return out;
}

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    World& world = engine.world();
};

TEST_F(TransformTest, EulerAnglesApplyZThenXThenY) {
    const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    // Each case turns the vector in by the Euler angles and expects out. For {90, 90, 0} on Y, the
    // X turn takes Y to Z and the Y turn then takes Z to X. With Y first, Y would stay put and end
    // at Z instead.
    struct Case {
        glm::vec3 euler, in, out;
    };
    // Worked by hand; each mixed case gives another answer in any other order.
    const Case cases[] = {
        {{0, 0, 90}, X, Y},    {{90, 0, 0}, Y, Z},   {{0, 90, 0}, Z, X},     {{90, 0, 90}, X, Z},
        {{0, 90, 90}, X, Y},   {{90, 90, 0}, Y, X},  {{90, 90, 90}, Z, -Y},  {{-90, 0, 0}, Z, Y},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        expectNear(Transform::fromEuler(c.euler) * c.in, c.out);
    }
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    // The angles read back need not be those set, but they must be the same rotation in the range
    // from 0 up to, but not including, 360.
    struct Case {
        glm::vec3 set, read;
    };
    const Case cases[] = {
        {{-90, 0, 0}, {270, 0, 0}},   {{0, -30, 0}, {0, 330, 0}},   {{0, 370, 0}, {0, 10, 0}},
        {{0, 0, -45}, {0, 0, 315}},   {{30, 45, 60}, {30, 45, 60}}, {{350, 10, 200}, {350, 10, 200}},
        {{0, 720, -360}, {0, 0, 0}},  {{10, -1e-3f, 0}, {10, 359.999f, 0}},
        // Straight down or up, the heading stays in y rather than sliding into z.
        {{90, 30, 0}, {90, 30, 0}},   {{-90, 200, 0}, {270, 200, 0}},
    };
    // One transform serves all the cases, so each set must fully replace the angles before it.
    Transform& t = world.create("Fish")->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set.x << "," << c.set.y << "," << c.set.z);
        t.setEulerAngles(c.set);
        const glm::vec3 read = t.eulerAngles();
        // The upper bound is strict because float rounding can reach it: adding 360 to -1e-6 gives
        // exactly 360, which should read as 0.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(read[i], 0.0f);
            EXPECT_LT(read[i], 360.0f);
        }
        expectSameAngles(read, c.read);
        // The fish has no parent, so its local and world angles must agree.
        expectSameAngles(t.localEulerAngles(), c.read);
    }

    // Any rotation, near the poles included, reads back as angles that rebuild it.
    Random random(11);
    // Every tenth pass sets x to exactly 90, where the y and z turns share an axis and many angle
    // pairs give one rotation. That is why the rebuilt rotation is compared and not the angles.
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 set(random.range(-400.0f, 400.0f), random.range(-400.0f, 400.0f), random.range(-400.0f, 400.0f));
        t.setEulerAngles(i % 10 == 0 ? glm::vec3(90, set.y, set.z) : set);
        const glm::vec3 read = t.eulerAngles();
        for (int k = 0; k < 3; ++k) {
            ASSERT_GE(read[k], 0.0f);
            ASSERT_LT(read[k], 360.0f);
        }
        expectSameRotation(Transform::fromEuler(read), t.rotation());
    }
}

TEST_F(TransformTest, WorldPoseComposesParentPositionRotationAndScale) {
    Object* boat = world.create("Boat");
    boat->transform().setLocalPosition({10, 0, 0});
    boat->transform().setLocalEulerAngles({0, 90, 0}); // local +Z points along world +X
    boat->transform().setLocalScale({2, 2, 2});
    Object* seat = world.create("Seat", boat);
    seat->transform().setLocalPosition({0, 0, 1});

    // The seat's local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by the
    // boat's 10 to give 12. Another order of these steps lands elsewhere.
    expectNear(seat->transform().position(), {12, 0, 0});
    expectNear(seat->transform().forward(), {1, 0, 0});
    expectNear(seat->transform().lossyScale(), {2, 2, 2});

    // The way back: the offset from the boat is (0, 0, -4), turning it back gives (4, 0, 0), and
    // dividing by the scale of 2 gives (2, 0, 0).
    seat->transform().setPosition({10, 0, -4});
    expectNear(seat->transform().localPosition(), {2, 0, 0});
    expectNear(boat->transform().inverseTransformPoint({10, 0, -4}), {2, 0, 0});

    // The world rotation asked for equals the boat's own, so nothing is left over for the local
    // one.
    seat->transform().setRotation(Transform::fromEuler({0, 90, 0}));
    expectSameRotation(seat->transform().localRotation(), glm::quat(1, 0, 0, 0));
    // The distance is in world units; taken in the boat's space, the scale of 2 would have made it
    // 6.
    seat->transform().translate({0, 3, 0});
    expectNear(seat->transform().position(), {10, 3, -4});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessToldNotTo) {
    Object* boat = world.create("Boat");
    boat->transform().setLocalPosition({5, -1, 2});
    boat->transform().setLocalEulerAngles({10, 70, -20});
    boat->transform().setLocalScale({2, 2, 2});
    Object* spear = world.create("Spear");
    spear->transform().setLocalPosition({1, 2, 3});
    spear->transform().setLocalEulerAngles({30, 40, 50});
    const glm::quat rotation = spear->transform().rotation();

    // By default the local values are recomputed so that the world pose stays. Under a boat scaled
    // by 2, the spear needs a local scale of 0.5 to remain at 1.
    spear->setParent(boat);
    EXPECT_EQ(spear->parent(), boat);
    expectNear(spear->transform().position(), {1, 2, 3});
    expectSameRotation(spear->transform().rotation(), rotation);
    expectNear(spear->transform().lossyScale(), {1, 1, 1});
    expectNear(spear->transform().localScale(), {0.5f, 0.5f, 0.5f});

    // A null parent makes the spear a root in the boat's scene. Local and world are then the same,
    // so the original position and rotation must return as local values.
    spear->setParent(nullptr);
    EXPECT_EQ(spear->scene(), boat->scene());
    expectNear(spear->transform().localPosition(), {1, 2, 3});
    expectSameRotation(spear->transform().localRotation(), rotation);

    // With false the local values are kept instead, so the spear jumps to wherever (1, 2, 3) lies
    // in the boat's space.
    spear->setParent(boat, false);
    expectNear(spear->transform().localPosition(), {1, 2, 3});
    expectNear(spear->transform().position(), boat->transform().transformPoint({1, 2, 3}));

    boat->setParent(spear); // would make a loop
    // The refused call leaves both links as they were: the boat is still a root and the spear is
    // still below it.
    EXPECT_EQ(boat->parent(), nullptr);
    EXPECT_TRUE(spear->isChildOf(boat));
}

// The world pose is kept between reads: every change above a transform must reach it.
TEST_F(TransformTest, AKeptWorldPoseFollowsEveryChangeAbove) {
    Object* boat = world.create("Boat");
    Object* seat = world.create("Seat", boat);
    // Three levels deep, so that a change to the boat has to pass through the seat, which is not
    // touched itself.
    Object* diver = world.create("Diver", seat);
    diver->transform().setLocalPosition({0, 1, 0});
    // This read and those between the later changes matter: they bring the kept pose up to date,
    // so the next change has a stale value to replace.
    expectNear(diver->transform().position(), {0, 1, 0});
    boat->transform().setLocalPosition({10, 0, 0});
    expectNear(diver->transform().position(), {10, 1, 0});
    seat->transform().setLocalEulerAngles({0, 0, 90}); // the diver's +Y turns to world -X
    expectNear(diver->transform().position(), {9, 0, 0});
    expectNear(diver->transform().up(), {-1, 0, 0});
    // The diver's offset from the boat grows from -1 to -3 along X, so 10 - 3 gives 7.
    boat->transform().setLocalScale({3, 3, 3});
    expectNear(diver->transform().position(), {7, 0, 0});
    expectNear(diver->transform().lossyScale(), {3, 3, 3});
    // A quarter turn about Y takes -X to +Z, so the offset (-3, 0, 0) becomes (0, 0, 3). Column 3
    // of a glm matrix holds the translation, so this checks the matrix as well as the position
    // getter.
    boat->transform().rotate({0, 90, 0});
    expectNear(glm::vec3(diver->transform().localToWorld()[3]), {10, 0, 3});

    Object* buoy = world.create("Buoy");
    buoy->transform().setPosition({0, 5, 0});
    // The local (0, 1, 0) is kept and added to the buoy's height of 5. The scale of 3 must vanish
    // along with the old parents.
    diver->setParent(buoy, false);
    expectNear(diver->transform().position(), {0, 6, 0});
    expectNear(diver->transform().lossyScale(), {1, 1, 1});
    // A half turn about X points the diver's offset downwards: 5 - 1 gives 4.
    buoy->transform().setRotation(Transform::fromEuler({180, 0, 0}));
    expectNear(diver->transform().position(), {0, 4, 0});
}

// Setting a world pose goes through the parent's kept inverse: it must follow the parent too.
TEST_F(TransformTest, AWorldPoseSetUnderAMovingParentLandsWhereAsked) {
    Object* boat = world.create("Boat");
    Object* diver = world.create("Diver", boat);
    const glm::vec3 spot{3, 4, 5};
    // Each pass puts the boat at x 0, 10 and 20 and turns it 30 degrees further. From the second
    // pass on, an inverse kept from the pass before would put the diver in the wrong place.
    for (int i = 0; i < 3; ++i) {
        boat->transform().setPosition({10.0f * static_cast<float>(i), 0, 0});
        boat->transform().rotate({0, 30, 0});
        diver->transform().setPosition(spot);
        expectNear(diver->transform().position(), spot);
        expectNear(diver->transform().localPosition(), boat->transform().inverseTransformPoint(spot));
    }
}

// Read while up to date, an unchanged count means an unchanged pose (colliders skip reading
// a still one again): every change that reaches the pose must raise it, even one made while
// the pose is already out of date, and reads alone must not.
TEST_F(TransformTest, TheChangeCountRisesWithEveryChangeThatReachesTheWorldPose) {
    Object* boat = world.create("Boat");
    Object* seat = world.create("Seat", boat);
    Object* diver = world.create("Diver", seat);
    Object* buoy = world.create("Buoy");
    const Transform& t = diver->transform();
    // Reads the pose first so that it is up to date, then takes the count. The rotation itself is
    // not needed.
    const auto settled = [&] {
        t.rotation();
        return t.changes();
    };
    // The entries run in this order on the same objects and build on each other. Boat and seat
    // must change while they are still above the diver, and the last entry relies on the buoy
    // having become its parent.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"own position", [&] { diver->transform().setLocalPosition({0, 1, 0}); }},
        {"own world rotation", [&] { diver->transform().setRotation(Transform::fromEuler({0, 30, 0})); }},
        {"own scale", [&] { diver->transform().setLocalScale({2, 2, 2}); }},
        {"parent turned", [&] { seat->transform().rotate({0, 0, 90}); }},
        {"grandparent moved", [&] { boat->transform().setPosition({10, 0, 0}); }},
        {"grandparent scaled", [&] { boat->transform().setLocalScale({3, 3, 3}); }},
        {"moved under another parent", [&] { diver->setParent(buoy, false); }},
        {"new parent moved twice, then own move", [&] {
             // Nothing reads the pose between these three calls, so the second and third arrive
             // when it is already out of date.
             buoy->transform().setPosition({0, 5, 0});
             buoy->transform().setPosition({0, 6, 0});
             diver->transform().setLocalPosition({0, 2, 0});
         }},
    };
    for (const auto& [label, change] : changes) {
        const std::uint64_t before = settled();
        t.position();
        t.localToWorld();
        EXPECT_EQ(settled(), before) << label << ": reads alone";
        change();
        // Takes the count directly, not through settled(): it must have risen with the change
        // itself, before the next read of the pose.
        EXPECT_NE(t.changes(), before) << label;
    }
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    Object* locker = world.create("Locker");
    locker->setActive(false);
    Object* fins = world.create("Fins");
    fins->setParent(locker);
    // The object's own flag stays set. What changes is the state worked out from its parents,
    // which is why leaving the locker makes it active again without a call to setActive.
    EXPECT_TRUE(fins->activeSelf());
    EXPECT_FALSE(fins->activeInHierarchy());
    fins->setParent(nullptr);
    EXPECT_TRUE(fins->activeInHierarchy());
}

TEST_F(TransformTest, SiblingOrderCanBeChangedAndNewChildrenGoLast) {
    Object* list = world.create("List");
    Object* a = world.create("A", list);
    Object* b = world.create("B", list);
    Object* c = world.create("C", list);
    Object* other = world.create("Other");

    c->setAsFirstSibling();
    EXPECT_THAT(names(list->children()), ElementsAre("C", "A", "B"));
    EXPECT_EQ(c->siblingIndex(), 0);
    EXPECT_EQ(b->siblingIndex(), 2);
    c->setAsLastSibling();
    EXPECT_THAT(names(list->children()), ElementsAre("A", "B", "C"));
    // The index counts places after the object is taken out: without A the list is B, C, and
    // putting A at 1 gives B, A, C.
    a->setSiblingIndex(1);
    EXPECT_THAT(names(list->children()), ElementsAre("B", "A", "C"));
    // An index past the end means the last place and is not an error.
    a->setSiblingIndex(99);
    EXPECT_THAT(names(list->children()), ElementsAre("B", "C", "A"));
    // Leaving and coming back does not restore the old place; B joins again as the newest child.
    b->setParent(other);
    b->setParent(list);
    EXPECT_THAT(names(list->children()), ElementsAre("C", "A", "B"));

    other->setAsFirstSibling(); // roots are ordered within their scene
    EXPECT_THAT(names(world.activeScene()->roots()), ElementsAre("Other", "List"));
    EXPECT_EQ(list->siblingIndex(), 1);
}

TEST_F(TransformTest, FindsByNamePathSuffixAndTagAmongActiveObjects) {
    Object* canvas = world.create("Canvas");
    // This Button is created before the others and also comes first in the tree, so the search by
    // bare name below has to return it.
    Object* sideButton = world.create("Button", world.create("SidePanel", canvas));
    Object* panel = world.create("Panel", canvas);
    Object* okButton = world.create("Button", panel);
    Object* header = world.create("Header", canvas);
    Object* headerButton = world.create("Button", header);

    EXPECT_EQ(world.find("Button"), sideButton);
    EXPECT_EQ(world.find("Panel/Button"), okButton) << "SidePanel/Button must not match: whole names only";
    EXPECT_EQ(world.find("Canvas/Header/Button"), headerButton);
    EXPECT_EQ(world.find("anel/Button"), nullptr);
    EXPECT_EQ(world.find("Nowhere"), nullptr);
    EXPECT_EQ(okButton->path(), "Canvas/Panel/Button");
    EXPECT_EQ(canvas->findChild("Header/Button"), headerButton);
    EXPECT_EQ(canvas->findChild("Button"), nullptr) << "findChild walks a path from the object, not a search";

    header->setActive(false);
    EXPECT_EQ(world.find("Header/Button"), nullptr);
    EXPECT_EQ(canvas->findChild("Header/Button"), headerButton) << "findChild sees inactive objects";
    // No frame runs after this call, so the panel must disappear from lookups at once and not when
    // it is finally removed.
    world.destroy(panel);
    EXPECT_EQ(world.find("Canvas/Panel"), nullptr) << "an object on its way out is not found";
    EXPECT_EQ(canvas->findChild("Panel"), nullptr);

    Object* grouper = world.create("Grouper");
    Object* tuna = world.create("Tuna");
    Object* hidden = world.create("Hidden");
    for (Object* fish : {grouper, tuna, hidden}) fish->setTag("Fish");
    hidden->setActive(false);
    EXPECT_TRUE(tuna->compareTag("Fish"));
    // Hidden carries the tag too but is inactive, so tag searches skip it; of the two left, the
    // one created first is returned.
    EXPECT_EQ(world.findWithTag("Fish"), grouper);
    EXPECT_THAT(world.findAllWithTag("Fish"), ElementsAre(grouper, tuna));
    EXPECT_EQ(world.findWithTag("Shark"), nullptr);
    EXPECT_EQ(canvas->tag(), "Untagged");
}

// Not a Component itself, which lets the test ask for a type that a component merely implements.
struct Damageable {
    virtual ~Damageable() = default;
    virtual int health() const = 0;
};

// With two bases, the Damageable part may sit at another address than the Fish, so the test
// converts the pointer before comparing.
class Fish : public Component, public Damageable {
public:
    int health() const override { return 3; }
};

class Fin : public Component {};

TEST_F(TransformTest, ComponentsAreFoundOnParentsChildrenAndByInterface) {
    Object* school = world.create("School");
    Object* fishObject = world.create("Fish", school);
    Object* tail = world.create("Tail", fishObject);
    Object* otherFish = world.create("Other", school);
    Fish* fish = fishObject->addComponent<Fish>();
    Fin* tailFin = tail->addComponent<Fin>();
    Fin* otherFin = otherFish->addComponent<Fin>();

    // Tail has no Damageable of its own, so the search has to climb to the fish object.
    Damageable* target = tail->getComponentInParent<Damageable>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target, static_cast<Damageable*>(fish));
    EXPECT_EQ(target->health(), 3);
    // The upward search does not look below its start, where the tail's Fin is.
    EXPECT_EQ(fishObject->getComponentInParent<Fin>(), nullptr);
    EXPECT_EQ(school->getComponentInChildren<Damageable>(), static_cast<Damageable*>(fish));
    // Other is nearer to the school than Tail, so a search level by level would return otherFin
    // here.
    EXPECT_EQ(school->getComponentInChildren<Fin>(), tailFin) << "depth first";
    EXPECT_THAT(school->getComponentsInChildren<Fin>(), ElementsAre(tailFin, otherFin));
    EXPECT_EQ(world.findComponent<Damageable>(), static_cast<Damageable*>(fish));

    // Tail's own flag is untouched, but it sits below an inactive object, so its Fin drops out of
    // the default searches too. Passing true brings such components back.
    fishObject->setActive(false);
    EXPECT_EQ(school->getComponentInChildren<Damageable>(), nullptr);
    EXPECT_EQ(school->getComponentInChildren<Damageable>(true), static_cast<Damageable*>(fish));
    EXPECT_THAT(school->getComponentsInChildren<Fin>(), ElementsAre(otherFin));
    EXPECT_THAT(school->getComponentsInChildren<Fin>(true), ElementsAre(tailFin, otherFin));
    EXPECT_EQ(world.findComponent<Fish>(), nullptr);
    EXPECT_EQ(world.findComponent<Fish>(true), fish);
    EXPECT_THAT(world.findComponents<Fin>(), ElementsAre(otherFin));
}

} // namespace
