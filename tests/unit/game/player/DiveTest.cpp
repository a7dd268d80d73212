/*
 * Runs the player's dive on top of the real equipment system: seated with a starting kit, a touch
 * to begin, a leap, a splash, a sink, and the hand-over to swimming. The dive keeps a fixed
 * timetable, and the tests step along it in frames of 0.02 s, reading flags and heights between
 * the stages. Pausing, resetting and starting again are tried against the same timetable. The
 * remaining tests put items on and off and check that item states, the item in hand and the
 * diver's parameters stay in step.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/DiveSplash.h"
#include "game/player/DiverAnimations.h"
#include "game/player/DiverModel.h"
#include "game/world/GameLayers.h"
#include "game/flow/GameManager.h"
#include "game/player/KestrowInputs.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerParams.h"
#include "game/player/ThirdPersonController.h"
#include "unit/game/equipment/LoadingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using game::EquipmentState;
using game::EquipmentType;
using game::testing::Item;
constexpr float kDt = 0.02f;
constexpr float kSeatHeight = 50.85f; // seat 3 of a boat at 50

// A new player's diver seated on a boat, over the shipped catalog and a loaded level.
class DiveTest : public game::testing::LoadingFixture {
protected:
    // The order matters: the level is loaded before the dive controller exists, so there is a
    // pocket to hold the starting kit. The boat and the figure are assigned before ResetPosition,
    // which seats the diver, and the closing frame runs before the test body.
    DiveTest() {
        system->LoadLevel();
        manager = engine.world().create("GameManager")->addComponent<game::GameManager>();
        boat->transform().setPosition({0, 50, 0});
        mover = diver->addComponent<engine::CharacterMover>();
        mover->radius = 0.35f;
        // Half of this, 0.8, is the distance the floor and hull checks expect between the diver's
        // position and the surface that stops him.
        mover->height = 1.6f;
        mover->rebuild();
        body = diver->addComponent<engine::RigidBody>();
        body->setKinematic(true);
        diver->addComponent<game::Kestrow::KestrowInputs>();
        swimming = diver->addComponent<game::Kestrow::ThirdPersonController>();
        skin = game::BuildSeatedDiver(engine.world(), diver);
        animator = skin->getComponent<engine::Animator>();
        dive = diver->addComponent<game::PlayerController>();
        dive->boat = boat;
        dive->skin = skin;
        dive->ResetPosition();
        engine.runFrame(kDt);
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) engine.runFrame(kDt);
    }
    // One tap: the finger is down for a single frame, and its release is first seen by the next
    // runFrame. The call itself uses 0.02 s of the dive's timetable.
    void Touch() {
        engine.input().touchDown(1, {100, 100});
        engine.runFrame(kDt);
        engine.input().beginFrame();
        engine.input().touchUp(1, {100, 100});
    }
    float Height() const { return diver->transform().position().y; }
    // Looked up anew on each call, so after a level reload it lists the new tree's items.
    std::vector<Item> Pocket() { return controller().GetEquipmentsFromContainer(pocket().get()); }
    // Gives the first item of the kind, or null when the player owns none.
    Item Find(EquipmentType kind) {
        for (const Item& item : controller().GetAllPlayerEquipments()) {
            if (item->equipmentType == kind) return item;
        }
        return nullptr;
    }

    game::GameManager* manager = nullptr;
    engine::Object* boat = engine.world().create("Boat");
    engine::Object* diver = engine.world().create("Player");
    engine::Object* skin = nullptr;
    engine::Animator* animator = nullptr;
    engine::CharacterMover* mover = nullptr;
    engine::RigidBody* body = nullptr;
    game::Kestrow::ThirdPersonController* swimming = nullptr;
    game::PlayerController* dive = nullptr;
};

TEST_F(DiveTest, ANewPlayerSitsOnTheBoatWithTheStartingKit) {
    const auto items = Pocket();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->equipmentType, EquipmentType::Speargun1);
    EXPECT_EQ(items[0]->eqSer.state, EquipmentState::PutOn);
    EXPECT_EQ(items[1]->equipmentType, EquipmentType::Cobia);
    EXPECT_EQ(dive->current_equipment, items[0]) << "the speargun is in the hand";
    EXPECT_FALSE(swimming->enabled());
    EXPECT_FALSE(dive->hasDived);
    EXPECT_FLOAT_EQ(Height(), kSeatHeight);
    // This check is also what hands out a kit, so it is called a second time to show that the
    // pocket stays at two items.
    dive->isSpeargunExist();
    EXPECT_EQ(Pocket().size(), 2u) << "owning a speargun, nothing more is given";
}

TEST_F(DiveTest, TheFirstTouchDivesSinksAndHandsOverToSwimming) {
    EXPECT_TRUE(animator->isInState(game::DiverAnimations::kSeated));
    EXPECT_FALSE(animator->getBool(game::DiverAnimations::kStartTrigger)) << "the start trigger is spent at once";
    EXPECT_FALSE(body->useGravity());
    animator->applyRootMotion = true;
    Touch();
    ASSERT_TRUE(dive->hasDived);
    EXPECT_TRUE(animator->getBool(game::DiverAnimations::kShouldDive));
    EXPECT_FALSE(animator->applyRootMotion);
    // The touch took 0.02 s, so the checks fall at 1.02 s (dive flag cleared), 1.92 s (not sinking
    // yet), 2.12 s (sinking) and 3.12 s (finished). They sit a little to either side of the
    // changes at 2 s and 3 s so that a frame's rounding does not matter.
    Seconds(1.0f);
    EXPECT_FALSE(animator->getBool(game::DiverAnimations::kShouldDive)) << "cleared a second in";
    EXPECT_TRUE(animator->isInState(game::DiverAnimations::kDive));
    Seconds(0.9f);
    EXPECT_FALSE(dive->diveProcess);
    EXPECT_FLOAT_EQ(Height(), kSeatHeight);
    Seconds(0.2f);
    EXPECT_TRUE(dive->diveProcess);
    Seconds(1);
    // The sink takes him from 50.85 to about 10.85; the tolerance of 1 is slightly more than one
    // frame's 0.8.
    EXPECT_NEAR(kSeatHeight - Height(), 40, 1) << "one second of sinking at 40 units a second";
    EXPECT_TRUE(dive->finishedDiving);
    EXPECT_FALSE(dive->diveProcess);
    EXPECT_TRUE(swimming->enabled());
    EXPECT_TRUE(body->useGravity());
    EXPECT_FALSE(skin->activeSelf());

    // A late second start (the help screen closing) must not sink the swimming diver again.
    const float swimmingHeight = Height();
    dive->InitDiveProcess();
    // Longer than a whole dive of three seconds, so a second sink would have shown in the height.
    Seconds(4);
    EXPECT_FLOAT_EQ(Height(), swimmingHeight);
}

// Going in reads as a dive: the seated figure stays shown until the swimmer takes over, the
// water splashes (spray and a flat ring) where he goes through the surface, and the view
// leaves the boat to trail him down rather than waiting above the water.
TEST_F(DiveTest, TheWaterSplashesWhereHeGoesInAndTheViewFollowsHimDown) {
    engine::Object* lens = engine.world().create("Main Camera");
    lens->transform().setPosition({0, 58, -12});
    engine::Object* target = engine.world().create("PlayerCameraRoot", diver);
    auto* follow = lens->addComponent<engine::render::FollowCamera>();
    follow->target = target;
    // The camera starts switched off so that its coming on can be put down to the dive, and it is
    // reached through the manager's field set on the next line.
    follow->setEnabled(false);
    manager->_followCamera = follow;
    // The offset is given in the diver's own space, so it is turned by his rotation before it is
    // added. The height is then replaced by the water level, because the splash lies on the
    // surface whatever the offset's y.
    glm::vec3 entry = diver->transform().position() + diver->transform().rotation() * game::PlayerController::kDiveEntryOffset;
    entry.y = game::GameManager::waterLevel;
    Touch();
    // The checks fall at 0.92 s (no splash), 1.12 s (splash), 1.92 s (camera still off) and 2.12 s
    // (camera following).
    Seconds(0.9f);
    EXPECT_EQ(engine.world().find(game::DiveSplash::kName), nullptr) << "no splash before he goes in";
    Seconds(0.2f);
    engine::Object* splash = engine.world().find(game::DiveSplash::kName);
    ASSERT_NE(splash, nullptr);
    EXPECT_NEAR(glm::distance(splash->transform().position(), entry), 0, 1e-4f);
    const auto bursts = splash->getComponentsInChildren<engine::render::ParticleSystem>();
    ASSERT_EQ(bursts.size(), 2u);
    for (const auto* burst : bursts) EXPECT_FALSE(burst->particles().empty()) << burst->object().name();
    // Relies on the order of the splash's children, with the flat ring second; the size check
    // above makes the index valid.
    const auto* ring = bursts[1];
    for (const auto& drop : ring->particles()) EXPECT_NEAR(drop.velocity.y, 0, 1e-3f) << "the ring runs out flat";
    Seconds(0.8f);
    EXPECT_FALSE(follow->enabled()) << "the boat's view until he sinks";
    Seconds(0.2f);
    EXPECT_TRUE(follow->enabled()) << "the view goes down with him";

    float lowestLens = lens->transform().position().y;
    // The sink has about 0.9 s left, or 45 frames, and the cap ends the loop even if the dive
    // never finishes. The figure is checked before each step, so the frame in which it is hidden
    // is not tested.
    for (int frame = 0; frame < 45 && !dive->finishedDiving; ++frame) {
        EXPECT_TRUE(skin->activeSelf()) << "the figure is shown until the swimmer takes over";
        engine.runFrame(kDt);
        lowestLens = std::min(lowestLens, lens->transform().position().y);
    }
    EXPECT_TRUE(dive->finishedDiving);
    EXPECT_LT(lowestLens, game::GameManager::waterLevel) << "the view went under water with him";
    Seconds(1.5f);
    EXPECT_EQ(engine.world().find(game::DiveSplash::kName), nullptr) << "the splash clears itself away";
}

TEST_F(DiveTest, WhilePausedATouchStartsNoDiveAndTheDiveWaits) {
    manager->isPaused = true;
    Touch();
    EXPECT_FALSE(dive->hasDived);
    // Starts the dive directly, past the touch that the pause blocked. Four seconds would be
    // enough for the whole dive if its timers ran while paused.
    dive->InitDiveProcess();
    Seconds(4);
    EXPECT_FALSE(dive->diveProcess);
    EXPECT_FALSE(dive->finishedDiving);
    manager->isPaused = false;
    Seconds(3.1f);
    EXPECT_TRUE(dive->finishedDiving);
}

TEST_F(DiveTest, ResetPositionStopsARunningDive) {
    Touch();
    // 2.52 s in, which is inside the sink between 2 s and 3 s.
    Seconds(2.5f);
    ASSERT_TRUE(dive->diveProcess);
    dive->ResetPosition();
    // More than the half second that was left, so a sink that had survived the reset would have
    // moved him.
    Seconds(3);
    EXPECT_FLOAT_EQ(Height(), kSeatHeight) << "seated, not sinking";
    EXPECT_FALSE(swimming->enabled());
    EXPECT_FALSE(dive->finishedDiving);
    EXPECT_FALSE(body->useGravity());
    EXPECT_TRUE(skin->activeSelf());
    EXPECT_TRUE(animator->isInState(game::DiverAnimations::kSeated)) << "seated again, not leaping";
    Touch();
    EXPECT_TRUE(dive->hasDived) << "a new dive can begin";
}

// The sink leaves the boat behind (the diver leaps clear of it) but ends on the lake floor;
// once swimming, the hull is solid.
TEST_F(DiveTest, TheDiveSinksPastTheBoatOntoTheFloorAndThenTheHullIsSolid) {
    // With the boat at 50 this box reaches from 49.8 to 51.2, around the seat at 50.85, so the
    // sink has to pass through it.
    boat->addComponent<engine::BoxCollider>(glm::vec3(0, 0.5f, 0), glm::vec3(2.4f, 1.4f, 6.4f));
    engine::Object* floor = engine.world().create("Floor");
    floor->setLayer(game::GameLayers::kPlane);
    // Centred at 30 and 2 high, so its top is at 31. A free sink would reach about 10.85, so the
    // floor is what ends this one.
    floor->addComponent<engine::BoxCollider>(glm::vec3(0, 30, 0), glm::vec3(100, 2, 100));
    Touch();
    Seconds(3.1f);
    ASSERT_TRUE(dive->finishedDiving);
    const float floorTop = 31.0f;
    EXPECT_GT(Height(), floorTop + 0.8f) << "stopped on the floor";
    EXPECT_LT(Height(), floorTop + 0.9f);
    diver->transform().setPosition({0, 47, 0});
    engine.runFrame(kDt);
    // Thirty steps of 0.5 would lift him from 47 to 62 if nothing were in the way. The hull's
    // underside at 49.8 less the half height of 0.8 stops him at about 49.
    for (int i = 0; i < 30; ++i) mover->move({0, 0.5f, 0});
    const float hullBottom = 50 + 0.5f - 0.7f;
    EXPECT_LE(Height(), hullBottom - 0.8f + 0.01f) << "the rise ends under the hull";
}

TEST_F(DiveTest, OneWornItemPerCategoryAndTheBareHandAfterTakingOff) {
    const Item first = Find(EquipmentType::Speargun1);
    const Item second = Create(EquipmentType::Speargun2, pocket());
    // Nothing takes the first speargun off by hand; putting on the second does it, as both belong
    // to one category.
    dive->PutOnPersonEquipment(second);
    EXPECT_EQ(first->eqSer.state, EquipmentState::PutOff);
    EXPECT_EQ(second->eqSer.state, EquipmentState::PutOn);
    EXPECT_EQ(dive->current_equipment, second);
    dive->PutOffPersonEquipment(second);
    EXPECT_EQ(second->eqSer.state, EquipmentState::PutOff);
    ASSERT_TRUE(dive->current_equipment);
    EXPECT_EQ(dive->current_equipment->equipmentType, EquipmentType::Hand);
}

// Wearing feeds the diver's parameters through the shop's event.
TEST_F(DiveTest, PuttingOnRecomputesTheParameters) {
    // Created before anything is put on, so that it is there to hear the event; the test makes no
    // direct link between it and the diver.
    auto* params = engine.world().create("Params")->addComponent<game::PlayerParams>();
    const Item fins = Create(EquipmentType::Fins1, pocket());
    // With a bonus of zero the two comparisons below would hold even if wearing did nothing.
    ASSERT_GT(fins->playerSpeed, 0) << "the shipped fins speed the diver up";
    dive->PutOnPersonEquipment(fins);
    EXPECT_FLOAT_EQ(params->playerSpeed, params->playerSpeed0 + fins->playerSpeed);
    dive->PutOffPersonEquipment(fins);
    EXPECT_FLOAT_EQ(params->playerSpeed, params->playerSpeed0);
}

} // namespace

namespace {

TEST_F(DiveTest, AStartKeepsOneWornItemPerCategory) {
    auto* params = engine.world().create("Params")->addComponent<game::PlayerParams>();
    const Item first = Create(EquipmentType::Fins1, pocket());
    const Item second = Create(EquipmentType::Fins1, pocket());
    // Written straight into the items, past PutOnPersonEquipment, to make a state with two worn
    // items in one category. Running the start again has to settle it.
    first->eqSer.state = second->eqSer.state = EquipmentState::PutOn;
    dive->onStart();
    const int worn = (first->eqSer.state == EquipmentState::PutOn) + (second->eqSer.state == EquipmentState::PutOn);
    EXPECT_EQ(worn, 1);
    // Both items are of the same type, so either may be the one kept; if both still counted, the
    // bonus would be added twice.
    EXPECT_FLOAT_EQ(params->playerSpeed, params->playerSpeed0 + first->playerSpeed);
}

// A level load builds the tree anew; the hand must hold the new tree's speargun.
TEST_F(DiveTest, AfterALevelReloadTheHandHoldsTheNewTreesSpeargun) {
    // Kept for comparing identity: the old and the new speargun have the same type and differ only
    // as objects.
    const Item before = dive->current_equipment;
    system->UnloadLevel();
    system->LoadLevel();
    // The diver and his controller outlive the reload, so the start is run again by hand to pick
    // up the items of the new tree.
    dive->onStart();
    const Item now = Find(EquipmentType::Speargun1);
    ASSERT_TRUE(now);
    EXPECT_NE(now, before);
    EXPECT_EQ(dive->current_equipment, now);
    EXPECT_EQ(Pocket().size(), 2u) << "the saved kit comes back, no second kit";
}

} // namespace
