#include "PhysicsFixture.h"

#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes the contact messages its object hears, as "enter:Other", "exit:Other", "hit:Other".
class ContactLog : public Component {
public:
    std::vector<std::string> lines;
    void onTriggerEnter(Object& other) override { lines.push_back("enter:" + other.name()); }
    void onTriggerExit(Object& other) override { lines.push_back("exit:" + other.name()); }
    void onCollisionEnter(Object& other) override { lines.push_back("hit:" + other.name()); }
};

class TriggerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        auto* zone = box("Zone", {0, 0, 0}, glm::vec3(2.0f));
        zone->setTrigger(true);
        zoneLog = zone->object().addComponent<ContactLog>();
        diver = place("Diver", {-5, 0, 0});
        mover = diver->addComponent<CharacterMover>();
        mover->radius = 0.3f;
        mover->height = 1.0f;
        mover->rebuild();
        diverLog = diver->addComponent<ContactLog>();
    }
    ContactLog* zoneLog = nullptr;
    ContactLog* diverLog = nullptr;
    Object* diver = nullptr;
    CharacterMover* mover = nullptr;
};

TEST_F(TriggerTest, EnterAndExitReachBothPartiesOnceEach) {
    steps(3);
    EXPECT_THAT(zoneLog->lines, IsEmpty());
    mover->move({5, 0, 0}); // a trigger does not stop the mover
    EXPECT_NEAR(diver->transform().position().x, 0.0f, 1e-4f);
    steps(5);
    mover->move({0.2f, 0, 0}); // still inside
    steps(5);
    EXPECT_THAT(zoneLog->lines, ElementsAre("enter:Diver"));
    EXPECT_THAT(diverLog->lines, ElementsAre("enter:Zone"));
    mover->move({5, 0, 0});
    steps(5);
    EXPECT_THAT(zoneLog->lines, ElementsAre("enter:Diver", "exit:Diver"));
    EXPECT_THAT(diverLog->lines, ElementsAre("enter:Zone", "exit:Zone"));
}

// The zone wholly holding the diver, touching its edge and out of reach again: one stay, one
// enter and one exit, whichever way the overlap is worked out.
TEST_F(TriggerTest, AVisitorWhollyInsideStaysInsideUntilItLeaves) {
    for (const float x : {-1.0f, 0.0f, 0.8f, 0.0f, 0.75f, -0.2f}) {
        diver->transform().setPosition({x, 0, 0});
        steps(2);
    }
    EXPECT_THAT(zoneLog->lines, ElementsAre("enter:Diver"));
    diver->transform().setPosition({0, 0, 0});
    steps(2);
    diver->transform().setPosition({0, 40, 0}); // straight from the middle out of reach
    steps(2);
    EXPECT_THAT(zoneLog->lines, ElementsAre("enter:Diver", "exit:Diver"));
    EXPECT_THAT(diverLog->lines, ElementsAre("enter:Zone", "exit:Zone"));
}

TEST_F(TriggerTest, DestroyingTheVisitorExitsOnce) {
    mover->move({5, 0, 0});
    steps(2);
    engine.world().destroy(diver);
    steps(5);
    EXPECT_THAT(zoneLog->lines, ElementsAre("enter:Diver", "exit:Diver"));
}

TEST_F(TriggerTest, DeactivatingEitherSideExitsAndReactivatingEntersAgain) {
    mover->move({5, 0, 0});
    steps(2);
    zoneLog->object().setActive(false);
    steps(2);
    EXPECT_THAT(diverLog->lines, ElementsAre("enter:Zone", "exit:Zone"));
    zoneLog->object().setActive(true);
    steps(2);
    diver->setActive(false);
    steps(2);
    EXPECT_THAT(zoneLog->lines, ElementsAre("enter:Diver", "enter:Diver", "exit:Diver"));
}

TEST_F(TriggerTest, ASwitchedOffMoverColliderLeavesTheTrigger) {
    mover->move({5, 0, 0});
    steps(2);
    mover->setColliderEnabled(false);
    steps(2);
    EXPECT_THAT(zoneLog->lines, ElementsAre("enter:Diver", "exit:Diver"));
}

// As on the phones' physics: a trigger hears only of things with a body, so a static volume
// lying over static scenery (the lake's water over its floor) costs nothing and says nothing.
TEST_F(TriggerTest, StaticSceneryInsideAStaticTriggerIsNotReportedUntilItHasABody) {
    auto* rock = box("Rock", {0.5f, 0, 0}, glm::vec3(0.5f));
    steps(3);
    EXPECT_THAT(zoneLog->lines, IsEmpty());
    rock->object().addComponent<RigidBody>()->setKinematic(true);
    steps(3);
    EXPECT_THAT(zoneLog->lines, ElementsAre("enter:Rock"));
}

// A collider that leaves out the other's layer never touches it, whichever side says so; a
// change made while they touch ends the contact at the next step. Casts still find both.
struct ExcludeCase {
    const char* label;
    bool onTrigger; // the zone leaves the diver's layer out, or the diver the zone's
};

class ExcludedLayers : public TriggerTest, public ::testing::WithParamInterface<ExcludeCase> {
protected:
    Collider& excluding() const {
        return GetParam().onTrigger ? *zoneLog->object().getComponent<Collider>() : static_cast<Collider&>(*mover);
    }
    int excludedLayer() const { return GetParam().onTrigger ? 5 : 6; }
    void SetUp() override {
        TriggerTest::SetUp();
        diver->setLayer(5);
        zoneLog->object().setLayer(6);
    }
};

TEST_P(ExcludedLayers, NoContactAndAChangeWhileTouchingEndsIt) {
    excluding().excludeLayers = PhysicsLayers::bit(excludedLayer());
    mover->move({5, 0, 0});
    steps(3);
    EXPECT_THAT(zoneLog->lines, IsEmpty());
    EXPECT_THAT(diverLog->lines, IsEmpty());
    EXPECT_EQ(physics.raycast({0, 10, 0}, {0, -1, 0})->object->name(), "Zone");

    excluding().excludeLayers = PhysicsLayers::bit(7);
    steps(2);
    EXPECT_THAT(zoneLog->lines, ElementsAre("enter:Diver"));
    excluding().excludeLayers = PhysicsLayers::kAll;
    steps(2);
    EXPECT_THAT(zoneLog->lines, ElementsAre("enter:Diver", "exit:Diver"));
    EXPECT_THAT(diverLog->lines, ElementsAre("enter:Zone", "exit:Zone"));
    mover->move({0.2f, 0, 0}); // still inside, still unheard
    steps(2);
    EXPECT_EQ(zoneLog->lines.size(), 2u);
}

// Moving the other collider's object to an excluded layer ends the contact the same way.
TEST_P(ExcludedLayers, TheOtherMovingToAnExcludedLayerEndsTheContact) {
    excluding().excludeLayers = PhysicsLayers::bit(7);
    mover->move({5, 0, 0});
    steps(2);
    (GetParam().onTrigger ? diver : &zoneLog->object())->setLayer(7);
    steps(2);
    EXPECT_THAT(zoneLog->lines, ElementsAre("enter:Diver", "exit:Diver"));
}

INSTANTIATE_TEST_SUITE_P(EitherSide, ExcludedLayers,
                         ::testing::Values(ExcludeCase{"trigger", true}, ExcludeCase{"visitor", false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(TriggerTeardownTest, AnEngineGoingAwayRunsNoContactHooks) {
    std::vector<std::string> lines;
    class Listener : public Component {
    public:
        explicit Listener(std::vector<std::string>& lines) : lines_(lines) {}
        void onTriggerEnter(Object& other) override { lines_.push_back("enter:" + other.name()); }
        void onTriggerExit(Object& other) override { lines_.push_back("exit:" + other.name()); }

    private:
        std::vector<std::string>& lines_;
    };
    {
        Engine engine;
        Object* zone = engine.world().create("Zone");
        zone->addComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f))->setTrigger(true);
        zone->addComponent<Listener>(lines);
        Object* fish = engine.world().create("Fish");
        fish->addComponent<CharacterMover>();
        fish->addComponent<Listener>(lines);
        engine.runFrame(0.02);
    }
    EXPECT_THAT(lines, ElementsAre("enter:Fish", "enter:Zone"));
}

TEST_F(TriggerTest, AFallingBodyHitsTheFloorOnce) {
    box("Floor", {0, -10, 0}, {20, 1, 20});
    auto* floorLog = engine.world().find("Floor")->addComponent<ContactLog>();
    auto* rock = sphere("Rock", {3, -8, 0}, 0.5f);
    rock->object().addComponent<RigidBody>();
    steps(100);
    EXPECT_NEAR(rock->object().transform().position().y, -9.0f, 0.05f);
    EXPECT_THAT(floorLog->lines, ElementsAre("hit:Rock"));
}

} // namespace
