/*
 * Follows how the volume round the diver picks a target among the containers and rival divers
 * inside it. Most tests call the enter and exit handlers directly with objects placed at a given
 * distance; the last one lets the physics call them. The trigger keeps a list of what is inside
 * and hands the nearest valid item to the player controller, while an event with a bool reports
 * entries, exits and new targets. Objects or items that vanish without an exit are dropped by a
 * periodic check, so those tests run frames first.
 */
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/equipment/Equipment.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerTrigger.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using game::EquipmentPassport1;
using game::EquipmentType;
using game::PlayerTrigger;

class PlayerTriggerTest : public ::testing::Test {
protected:
    // Init is left to each test, because the trigger ignores what enters before it.
    void SetUp() override {
        reach = engine.world().create("Player Trigger", diver);
        trigger = reach->addComponent<PlayerTrigger>();
        events = PlayerTrigger::onContainerTrigger.subscribe([this](bool in) { heard.push_back(in); });
    }
    // Something with an item of the kind at `distance` ahead of the diver.
    engine::Object* Thing(EquipmentType kind, float distance, int health = 0) {
        auto item = std::make_shared<EquipmentPassport1>();
        item->equipmentType = kind;
        item->eqSer.healthAmount = health;
        // Kind and whole distance form the id that Target() returns, for example Box at 300 gives
        // "Box300". Two things of the same kind and distance would be indistinguishable.
        item->eqSer.id = std::string(EquipmentTypeName(kind)) + std::to_string(static_cast<int>(distance));
        // This list is what keeps the item alive after the helper returns; erasing the entry
        // destroys the item while its object stays.
        items.push_back(item);
        engine::Object* thing = engine.world().create(item->eqSer.id);
        thing->transform().setPosition({0, 0, distance});
        thing->addComponent<game::Equipment>()->equipment = item;
        return thing;
    }
    std::string Target() const {
        // The controller's reference is weak, so a destroyed item reads as "none" at once, before
        // any check has run.
        const auto target = controller->equipTrigger.lock();
        return target ? target->eqSer.id : "none";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(0.02f);
    }

    engine::Engine engine;
    // The initialisers run in declaration order: the diver needs the engine, and the controller
    // needs the diver.
    engine::Object* diver = engine.world().create("Player");
    game::PlayerController* controller = diver->addComponent<game::PlayerController>();
    engine::Object* reach = nullptr;
    PlayerTrigger* trigger = nullptr;
    std::vector<std::shared_ptr<EquipmentPassport1>> items;
    std::vector<bool> heard;
    engine::Subscription events;
};

// What comes within reach, in order, and the target after each.
TEST_F(PlayerTriggerTest, TheNearestContainerOrRivalIsTheTarget) {
    trigger->Init(controller);
    struct Step {
        EquipmentType kind;
        float distance;
        int health;
        const char* target;
        std::size_t inside;
    };
    const std::vector<Step> steps{
        {EquipmentType::NPCdiver, 900, 0, "NPCdiver900", 1},
        {EquipmentType::Box, 300, 0, "Box300", 2},
        {EquipmentType::Pike, 100, 5, "Box300", 2},   // a live fish is no target and not taken in
        {EquipmentType::Carp, 50, 0, "Box300", 3},    // a dead one is taken in, but is no target
        {EquipmentType::Box, 1200, 0, "Box300", 4},   // beyond 1000
    };
    for (const Step& step : steps) {
        // Things stay inside from step to step, so each target is chosen among all that entered
        // before. The box at 300 therefore keeps its place against the later, farther one.
        trigger->onTriggerEnter(*Thing(step.kind, step.distance, step.health));
        EXPECT_EQ(Target(), step.target) << EquipmentTypeName(step.kind);
        EXPECT_EQ(trigger->triggerObj.size(), step.inside) << EquipmentTypeName(step.kind);
    }
    // Six trues are four entries, the live pike not being taken in, plus two changes of target, to
    // the rival and then to the box.
    EXPECT_EQ(heard, (std::vector<bool>{true, true, true, true, true, true})) << "an entry each, and each new target";
}

TEST_F(PlayerTriggerTest, NothingWithin1000IsNoTargetAndNoEvent) {
    trigger->Init(controller);
    engine::Object* far = Thing(EquipmentType::Box, 1500);
    trigger->onTriggerEnter(*far);
    // Forgets the entry's own event, so that whatever is heard next comes from the choosing alone.
    heard.clear();
    trigger->ChooseNearestContainer();
    EXPECT_EQ(Target(), "none");
    EXPECT_TRUE(heard.empty());
}

TEST_F(PlayerTriggerTest, LeavingOrBeingDestroyedChoosesAgain) {
    trigger->Init(controller);
    engine::Object* box = Thing(EquipmentType::Box, 300);
    engine::Object* rival = Thing(EquipmentType::NPCdiver, 900);
    trigger->onTriggerEnter(*box);
    trigger->onTriggerEnter(*rival);
    // The exit raises false, and choosing the rival left inside raises true after it, so the last
    // value heard is true.
    trigger->onTriggerExit(*box);
    EXPECT_EQ(Target(), "NPCdiver900");
    EXPECT_EQ(heard.back(), true) << "a new target after the exit's false";
    // The last thing inside is destroyed: the periodic check lets go of it.
    engine.world().destroy(rival);
    // 31 frames of 0.02 s make 0.62 s, enough for the periodic check to run. No exit is reported
    // for a destroyed object, so the list is cleaned up there.
    Frames(31);
    EXPECT_EQ(Target(), "none");
    EXPECT_TRUE(trigger->triggerObj.empty());
}

// The container's item is destroyed while its object stays (an inactive item's, say).
TEST_F(PlayerTriggerTest, ADestroyedItemIsNeverTheTarget) {
    trigger->Init(controller);
    trigger->onTriggerEnter(*Thing(EquipmentType::Box, 300));
    ASSERT_EQ(Target(), "Box300");
    engine::Object* rival = Thing(EquipmentType::NPCdiver, 600);
    trigger->onTriggerEnter(*rival);
    ASSERT_EQ(Target(), "Box300");
    // The first entry is the box's item. Its target reads as "none" straight away, but the rival
    // at 600 is not chosen until the check runs.
    items.erase(items.begin());
    EXPECT_EQ(Target(), "none");
    Frames(31);
    EXPECT_EQ(Target(), "NPCdiver600") << "the next nearest, at the next check";
    EXPECT_EQ(trigger->triggerObj.size(), 1u) << "the object whose item is gone is dropped";
}

TEST_F(PlayerTriggerTest, BeforeInitEverythingIsIgnored) {
    // A box at distance 2 would be taken in and targeted after Init, so the empty list comes from
    // the missing controller and not from the distance.
    trigger->onTriggerEnter(*Thing(EquipmentType::Box, 2));
    Frames(31);
    EXPECT_TRUE(trigger->triggerObj.empty());
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Target(), "none");
}

// Through the physics: the volume round the diver, with a body of its own, notices a still
// container beside the diver, and lets it go when the diver swims off.
TEST_F(PlayerTriggerTest, TheVolumeNoticesAStillContainerWithinReach) {
    // The test calls no handler itself. The sphere is a trigger on a kinematic body, so it reports
    // overlaps without pushing the box or being moved by it.
    reach->addComponent<engine::SphereCollider>(PlayerTrigger::kRadius)->setTrigger(true);
    reach->addComponent<engine::RigidBody>()->setKinematic(true);
    trigger->Init(controller);
    engine::Object* box = Thing(EquipmentType::Box, 2);
    box->addComponent<engine::BoxCollider>();
    Frames(3);
    EXPECT_EQ(Target(), "Box2");
    // The reach is a child of the diver and moves along, which puts the box 22 units away. Nothing
    // else is inside, so the exit's false is the last event.
    diver->transform().setPosition({0, 0, -20});
    Frames(3);
    EXPECT_TRUE(trigger->triggerObj.empty());
    EXPECT_EQ(Target(), "none");
    EXPECT_EQ(heard.back(), false);
}

} // namespace
