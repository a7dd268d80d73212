/*
 * Drives single fish through their states and checks distances, speeds, markers, bites and the
 * health bar. Each test places the fish, its marker and the diver by hand, runs a few frames or
 * calls one method directly, then reads the fish's public fields. Positions sit just inside or
 * outside a threshold, so a changed limit shows up at once. Time counts in frames of 0.02 s, which
 * is how the waits for bites and new searches are measured.
 */
#include "FishFixture.h"

#include "game/player/PlayerHealth.h"
#include "game/world/HealthBar.h"

#include <cmath>

namespace game::testing {
namespace {

using States = FishNPC::FishStates;

class FishNPCTest : public FishFixture {};

TEST_F(FishNPCTest, FloorProbeDrawsBetweenFloorAndSurfaceAndRejectsShallowOrMissingFloor) {
    FishNPC* fish = MakeFish({0, 20, 0});
    // With `true` the height is drawn at random, so one call could land in range by luck. Forty
    // draws test the bounds, while x and z must come back untouched.
    for (int i = 0; i < 40; ++i) {
        const glm::vec3 p = fish->GetHeight({5, 30, 7}, true);
        EXPECT_GE(p.y, 2.0f);
        EXPECT_LE(p.y, 47.0f);
        EXPECT_EQ(p.x, 5.0f);
        EXPECT_EQ(p.z, 7.0f);
    }
    struct Case {
        float pointY;
        float expectedY;
    } cases[] = {{30, 30}, {-5, 28.5f}};
    // With `false` nothing is drawn: a height of 30 is kept, while -5, below the floor, is
    // replaced by 28.5.
    for (const Case& c : cases) EXPECT_NEAR(fish->GetHeight({1, c.pointY, 1}, false).y, c.expectedY, 0.01f) << c.pointY;

    SetFloor(45);
    // The zero vector stands for "no place found", so callers have to compare with it before they
    // use the result.
    EXPECT_EQ(fish->GetHeight({1, 30, 1}, true), glm::vec3(0.0f)) << "less than 12 units of water";
    RemoveFloor();
    EXPECT_EQ(fish->GetHeight({1, 30, 1}, true), glm::vec3(0.0f)) << "no floor";
}

TEST_F(FishNPCTest, EverySearchAttemptIsDrawnAroundTheGivenPointNeverTheOrigin) {
    FishNPC* fish = MakeFish({0, 20, 0});
    // Floor only round (1000, 1000): a point pulled toward the origin finds nothing.
    floor->transform().setPosition({1000, -1, 1000});
    // The floor now spans 850 to 1150 on x and z. A changed size needs rebuild, and the moved
    // floor needs syncTransforms, before a probe can see them.
    floor->getComponent<engine::BoxCollider>()->size = glm::vec3(300, 2, 300);
    floor->getComponent<engine::BoxCollider>()->rebuild();
    physics.syncTransforms();
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 p = fish->GetPosition({1000, 30, 1000}, 50, 200, false);
        ASSERT_NE(p, glm::vec3(0.0f)) << "attempt " << i;
        EXPECT_GE(std::abs(p.x - 1000), 50.0f);
        // The search may reach 200 units out, but the floor ends 150 from its centre, so a point
        // further off cannot be returned. The lower bound of 50 holds on each axis by itself, not
        // just for the distance.
        EXPECT_LT(std::abs(p.x - 1000), 150.0f);
        EXPECT_GE(std::abs(p.z - 1000), 50.0f);
    }
}

TEST_F(FishNPCTest, StartDerivesDistancesSpeedsMarkerAndTag) {
    FishNPC* fish = MakeFish({0, 20, 0}, Kind(EquipmentType::Carp, 40, 2.0f));
    EXPECT_FLOAT_EQ(fish->alertDist, 100);
    EXPECT_FLOAT_EQ(fish->safeDist, 200);
    // With a kind speed of 2 the walk is 0.6 and the run 1.5, so running is 2.5 times walking.
    // AlertByDistanceAndFacing counts on the same factor.
    EXPECT_FLOAT_EQ(fish->walkspeed, 0.6f);
    EXPECT_FLOAT_EQ(fish->runspeed, 1.5f);
    ASSERT_TRUE(fish->target);
    EXPECT_EQ(fish->target->name(), "Fish target Fish");
    EXPECT_EQ(fish->target->transform().parent()->object().name(), "FishTargets");
    EXPECT_EQ(fish->_fishState, States::moveToTarget) << "a destination was found at once";
    EXPECT_TRUE(fish->isInit);
    EXPECT_EQ(fish->object().tag(), "Enemy");
}

// Level scenes come and go beside the lake; a fish's marker must not go with them.
TEST_F(FishNPCTest, MarkersLiveInTheFishsSceneWhicheverSceneIsActive) {
    // Built by hand because MakeFish would call onStart before the level scene exists. The fish
    // belongs to the first scene, and its marker is made while Level2 is active. Had the marker
    // gone into the active scene, closing that scene would take it away and `target` would be
    // empty.
    engine::Object* object = world().create("Fish");
    auto* fish = object->addComponent<FishNPC>();
    fish->kind = Kind(EquipmentType::Carp);
    engine::Scene* level = world().openScene("Level2");
    world().setActiveScene(level);
    fish->onStart(GameManager::kSpawnerWaterLevel, nullptr);
    world().closeScene(level);
    Frames(1);
    ASSERT_TRUE(fish->target);
    EXPECT_EQ(fish->target->parent()->name(), "FishTargets");
    EXPECT_EQ(fish->target->scene(), object->scene());
}

TEST_F(FishNPCTest, BiteGrowsWithTheStoredLake) {
    const struct {
        int lake;
        float damage;
    } cases[] = {{0, 26}, {1, 32}, {2, 38}};
    for (const auto& c : cases) {
        // The lake is stored before the fish is made, because damage is settled then and read here
        // without a frame. Each lake adds 6 to a base of 26, so lake 2 gives 26 + 12 = 38.
        platform->PlayerInfo->PlayerInfoSave.Lake = c.lake;
        EXPECT_FLOAT_EQ(MakeFish({0, 20, 0})->damage, c.damage) << "lake " << c.lake;
    }
}

// A fish at (0, 30, 0) facing +z with its marker far ahead, the diver `d` along +z.
TEST_F(FishNPCTest, AlertByDistanceAndFacing) {
    const struct {
        float distance;
        float diverFacing; // +1: turned away from the fish, -1: swimming straight at it
        bool alerted;
    } cases[] = {
        {80, +1, true},   // inside alertDist 100, both face along the line
        {80, -1, false},  // swimming straight at it: missed
        {30, -1, true},   // inside nearAlertDist 40 whatever the facing
        {150, +1, false}, // beyond alertDist
    };
    for (const auto& c : cases) {
        FishNPC* fish = MakeFish({0, 30, 0});
        fish->target->transform().setPosition({0, 30, -400});
        fish->transform().setEulerAngles({0, 0, 0});
        diver->transform().setPosition({0, 30, c.distance});
        diver->transform().setRotation(engine::Transform::lookRotation({0, 0, c.diverFacing}));
        // Called directly, with no frame run, so fish and diver stand exactly at the distances in
        // the table. The fish has not been alerted before, so a calm result also means walking
        // speed.
        fish->CheckAlertState();
        EXPECT_EQ(fish->isAlertState, c.alerted) << c.distance << " facing " << c.diverFacing;
        EXPECT_FLOAT_EQ(fish->fishSpeed, c.alerted ? fish->walkspeed * 2.5f : fish->walkspeed);
        EXPECT_EQ(fish->fastSwim, c.alerted);
        // Removed at once so that the next case has only its own fish.
        world().destroy(&fish->object());
        world().flushDestroys();
    }
}

TEST_F(FishNPCTest, MarkerReachedWithinFifteen) {
    diver->transform().setPosition({0, 30, 300}); // far enough to stay calm, near enough to act
    for (const float gap : {14.9f, 15.1f}) {
        FishNPC* fish = MakeFish({0, 30, 0});
        const glm::vec3 marker{0, 30, gap};
        fish->target->transform().setPosition(marker);
        Frames(1);
        if (gap < 15) {
            // Within 15 units the marker counts as reached and is moved in the same frame. The
            // state reads moveToTarget in both cases, so only the marker's position tells them
            // apart.
            EXPECT_NE(fish->target->transform().position(), marker) << "a new destination";
        } else {
            EXPECT_EQ(fish->target->transform().position(), marker) << "still swimming there";
        }
        EXPECT_EQ(fish->_fishState, States::moveToTarget);
        world().destroy(&fish->object());
        Frames(1);
    }
}

TEST_F(FishNPCTest, AlertedPredatorBitesOnlyWithTheDiverInReachEveryFiveSeconds) {
    diver->transform().setPosition({0, 30, 0});
    // The chase first aims 15 units in front of the camera. The diver looks along +z from the
    // origin, so that point is at z = 15 and the shark at 29.9 is 14.9 away, just under the limit
    // of 15.
    FishNPC* shark = MakeFish({0, 30, 29.9f}, Kind(EquipmentType::Shark, 150), true);
    Frames(1);
    EXPECT_EQ(shark->_fishState, States::attackTarget) << "14.9 from the point in front of the camera";
    EXPECT_EQ(shark->eatCount, 1);
    shark->SetFishSpeed(0.0001f); // held in place, as a harpoon in flight holds it
    struct Case {
        float gap;
        int bites;
    };
    // Out of reach (the 46 and 211 seen by the boat) it only chases; in reach it bites at once.
    for (const Case c : {Case{46, 0}, Case{211, 0}, Case{14, 1}}) {
        SCOPED_TRACE(c.gap);
        // Moving the shark by hand works only because its speed is nearly zero. The two far gaps
        // come first: a bite starts the five-second wait, which would hide a wrong bite at 46 or
        // 211.
        shark->transform().setPosition({0, 30, c.gap});
        Frames(2);
        EXPECT_EQ(shark->bitesGiven, c.bites);
        EXPECT_EQ(shark->_fishState, States::attackTarget);
    }
    EXPECT_EQ(shark->target->transform().position(), glm::vec3(0, 30, 0)) << "chasing the diver himself";
    // 240 frames are 4.8 s, too short for a second bite. Ten more complete the 5 s.
    Frames(240);
    EXPECT_EQ(shark->bitesGiven, 1);
    Frames(10);
    EXPECT_EQ(shark->bitesGiven, 2) << "5 s later";

    // The diver is now at z = 300, so the point in front of him is at 315 and this shark is 15.1
    // away, just too far to attack.
    FishNPC* late = MakeFish({0, 30, 330.1f}, Kind(EquipmentType::Shark, 150), true);
    diver->transform().setPosition({0, 30, 300});
    Frames(1);
    EXPECT_EQ(late->_fishState, States::moveToTarget) << "15.1 out it keeps swimming";
}

TEST_F(FishNPCTest, ABiteCostsTheDiverItsDamageInAirAndADrownedDiverIsNotChased) {
    auto* health = diver->addComponent<PlayerHealth>();
    manager->playerHealth = health;
    // Air is filled up before the shark arrives, so the loss can be measured from timeToWater. The
    // tolerance of 0.1 leaves room for the 0.04 s that two frames last.
    health->ResetUpTimeWater();
    diver->transform().setPosition({0, 30, 0});
    FishNPC* shark = MakeFish({0, 30, 14}, Kind(EquipmentType::Shark, 150), true);
    Frames(2);
    ASSERT_EQ(shark->bitesGiven, 1);
    EXPECT_NEAR(health->AirLeft(), health->timeToWater - shark->damage, 0.1f);

    health->isDead = true;
    // A shark at this distance is alerted within one frame in
    // SurfacingCalmsAPredatorButItKeepsItsFastSpeed, so here only the diver's death holds it back.
    FishNPC* late = MakeFish({0, 30, 60}, Kind(EquipmentType::Shark, 150), true);
    Frames(1);
    EXPECT_GT(glm::distance(late->target->transform().position(), glm::vec3(0, 30, 15)), 1.0f)
        << "no chase to the point in front of the camera";
    EXPECT_NE(late->_fishState, States::attackTarget);
    EXPECT_FALSE(late->isAlertState);
}

TEST_F(FishNPCTest, SurfacingCalmsAPredatorButItKeepsItsFastSpeed) {
    diver->transform().setPosition({0, 30, 0});
    FishNPC* shark = MakeFish({0, 30, 60}, Kind(EquipmentType::Shark, 150), true);
    Frames(1);
    ASSERT_TRUE(shark->isAlertState);
    manager->isUpperWater = true;
    Frames(1);
    EXPECT_FALSE(shark->isAlertState);
    EXPECT_EQ(shark->_fishState, States::moveToTarget) << "findTarget chose a new destination";
    // Being calm does not imply walking speed: the alert flag is dropped, but the speed set by the
    // alert stays. Code that reads fishSpeed must not take it as a sign of alarm.
    EXPECT_FLOAT_EQ(shark->fishSpeed, shark->runspeed);
}

TEST_F(FishNPCTest, AFishNearTheSurfaceTurnsButDoesNotAdvance) {
    diver->transform().setPosition({0, 30, 300});
    FishNPC* fish = MakeFish({0, 54.5f, 0});
    fish->target->transform().setPosition({100, 54.5f, 0});
    Frames(20);
    EXPECT_NEAR(fish->transform().position().x, 0.0f, 1e-4f);
    // The fish starts facing +z, where this dot product is 0. Anything above 0.1 after 0.4 s shows
    // that it turns, even though its x has not changed.
    EXPECT_GT(glm::dot(fish->transform().forward(), glm::vec3(1, 0, 0)), 0.1f) << "it turned toward the marker";
}

TEST_F(FishNPCTest, AFishThatFoundNoDestinationLooksAgainASecondLater) {
    RemoveFloor();
    FishNPC* fish = MakeFish({0, 30, 0});
    EXPECT_EQ(fish->_fishState, States::findTarget);
    SetFloor(0);
    Frames(30);
    // The floor is back, yet after 0.6 s the fish has not looked again, so the search waits for
    // its timer and does not run each frame. At 1.2 s it has succeeded.
    EXPECT_EQ(fish->_fishState, States::findTarget);
    Frames(30);
    EXPECT_EQ(fish->_fishState, States::moveToTarget);
}

class HealthBarTest : public FishFixture {
protected:
    // Makes a fish with a health bar below it, which MakeFish does not give. Bar and UI_health are
    // in place before onStart and SetPassport run. Health and maximum both start at `maxHealth`,
    // so the fish is unhurt until a test lowers its passport's healthAmount.
    FishNPC* WoundedFish(int maxHealth) {
        engine::Object* object = world().create("Fish");
        engine::Object* barObject = world().create("Bar", object);
        bar = barObject->addComponent<HealthBar>();
        bar->UI_health = world().create("UI_health", barObject);
        auto* fish = object->addComponent<FishNPC>();
        auto kind = Kind(EquipmentType::Carp);
        kind->eqSer.healthAmount = kind->eqSer.maxHealth = maxHealth;
        fish->kind = kind;
        fish->onStart(GameManager::kSpawnerWaterLevel, nullptr);
        fish->SetPassport(kind->Clone());
        return fish;
    }
    HealthBar* bar = nullptr;
};

TEST_F(HealthBarTest, AWoundDrainsTheBarAPointEveryThreeFramesAndAFullFishShowsNone) {
    FishNPC* fish = WoundedFish(30);
    EXPECT_FALSE(bar->UI_health->activeSelf());
    fish->GetHit();
    EXPECT_FALSE(bar->showHealth) << "full health";
    // The hit rolls the fish by 37 degrees. Euler angles may report that as 323, which remainder
    // turns back into -37.
    EXPECT_NEAR(std::remainder(fish->transform().eulerAngles().z, 360.0f), -37.0f, 1e-3f);
    EXPECT_FLOAT_EQ(fish->walkspeed, 0.15f) << "half as fast";

    // The test lowers the health itself and then calls GetHit, which makes the bar show the loss.
    fish->passport1->eqSer.healthAmount = 10;
    fish->GetHit();
    EXPECT_TRUE(bar->UI_health->activeSelf());
    Frames(31);
    // startHealth is the value on display and follows healthAmount slowly. From 30, about 10
    // points go in 31 frames, which leaves 20, give or take one. The other 10 need 30 frames more,
    // so 40 are enough to reach 10 and stop.
    EXPECT_NEAR(bar->startHealth, 20.0f, 1.0f);
    EXPECT_NEAR(bar->shownFraction(), bar->startHealth / 30.0f, 1e-5f);
    Frames(40);
    EXPECT_FLOAT_EQ(bar->startHealth, 10.0f);
    EXPECT_FALSE(bar->changeHealth);
    EXPECT_NEAR(bar->shownFraction(), 1.0f / 3.0f, 1e-5f);
}

TEST_F(HealthBarTest, NoMaximumShowsAnEmptyBar) {
    FishNPC* fish = WoundedFish(0);
    fish->passport1->eqSer.healthAmount = -5;
    fish->GetHit();
    Frames(30);
    // Health over maximum would be -5 / 0 here, so the fraction has to come out as a plain 0.
    EXPECT_EQ(bar->shownFraction(), 0.0f);
}

} // namespace
} // namespace game::testing
