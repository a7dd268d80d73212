/*
 * Plays the speargun's cycle frame by frame: ReadyToShoot, FollowTarget once a fish is locked,
 * MoveArrow while the spear flies, HitFish, EndShooting during the reload, and back to
 * ReadyToShoot. A typical test places a fish, runs one frame to lock it, fires, and waits with
 * Until for the state it wants to examine. Other tests break the cycle off at some point, by a
 * popup, a lost or removed fish, a stopped lock or a change of gun, and check that nothing late
 * takes effect. The last suite adds tweens and a follow camera to measure the kick of a shot.
 */
#include "ShootingFixture.h"

#include "engine/core/Input.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/spearfishing/HarpoonProjectile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using State = Shooting::HarpoonState;
using testing::Item;
using testing::ShootingFixture;

class ShootingTest : public ShootingFixture {};

// Range 100: the lock reaches to just short of 75; from there on the fish is only too far.
TEST_F(ShootingTest, LocksOnlyBelowThreeQuartersOfTheRange) {
    const struct {
        float distance;
        bool locks;
    } cases[] = {{74.9f, true}, {75.0f, false}};
    for (const auto& c : cases) {
        FishNPC* fish = MakeFish(c.distance);
        Frames(1);
        EXPECT_EQ(shooting->_harpoonState == State::FollowTarget, c.locks) << c.distance;
        EXPECT_EQ(followEvents, c.locks ? std::vector<bool>{true} : std::vector<bool>{}) << c.distance;
        EXPECT_EQ(Titles(PopupType::MiddleTip), c.locks ? std::vector<std::string>{} : std::vector<std::string>{"The fish is too far away"})
            << c.distance;
        if (c.locks) {
            EXPECT_EQ(shooting->fishFollowTarget.get(), fish);
        }
        // Both cases share one scene, so the first must leave no trace. The events are cleared
        // after the lock is stopped, since ending a lock raises an event of its own, and the timer
        // is reset so that an earlier tip cannot hold back the next one.
        engine.world().destroy(&fish->object());
        Frames(1);
        shooting->StopFollowTarget();
        Frames(1);
        followEvents.clear();
        tips->shown.clear();
        shooting->farAwayTimer = 0;
    }
}

TEST_F(ShootingTest, TheTooFarTipComesAtMostOnceEveryTenSeconds) {
    // At 80 the fish lies between the lock limit of 75 and the full range of 100, so it is seen in
    // each frame but not locked.
    MakeFish(80);
    // 1250 frames: long enough for the tip at 20 s, too short for the one due at 30 s.
    Seconds(25);
    EXPECT_EQ(tips->shown.size(), 3u) << "at 0, 10 and 20 s";
    EXPECT_EQ(shooting->_harpoonState, State::ReadyToShoot);
}

TEST_F(ShootingTest, NothingLocksWhileFrozenOrWhenTheHitIsNoFreeFish) {
    // The fish stays in plain view at a lockable distance throughout, so each wait without a lock
    // is due to the one condition set before it.
    MakeFish(50);
    shooting->PopupOpen(true);
    Frames(3);
    EXPECT_EQ(shooting->_harpoonState, State::ReadyToShoot) << "a popup freezes the cycle";
    shooting->PopupOpen(false);
    manager->isUpperWater = true;
    Frames(3);
    EXPECT_EQ(shooting->_harpoonState, State::ReadyToShoot) << "the diver is above the water";
    manager->isUpperWater = false;
    // Claims any fish for a rival, so the check does not depend on which fish is asked about.
    Shooting::isRivalTarget = [](const FishNPC&) { return true; };
    Frames(3);
    EXPECT_EQ(shooting->_harpoonState, State::ReadyToShoot) << "a rival hunts it";
    Shooting::isRivalTarget = nullptr;
    // With the last obstacle gone one frame is enough, which proves that the three-frame waits
    // above were long enough to have locked.
    Frames(1);
    EXPECT_EQ(shooting->_harpoonState, State::FollowTarget);
}

TEST_F(ShootingTest, SomethingOnTheFishLayerThatIsNoFishLocksNothing) {
    engine::Object* rock = engine.world().create("Rock");
    rock->setLayer(GameLayers::kEnemy);
    // Straight ahead and well inside the lock distance, so the absence of a FishNPC is what
    // prevents the lock.
    rock->transform().setPosition({0, 0, 30});
    rock->addComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(4.0f));
    physics.syncTransforms();
    Frames(3);
    EXPECT_EQ(shooting->_harpoonState, State::ReadyToShoot);
    EXPECT_TRUE(followEvents.empty());
    EXPECT_TRUE(tips->shown.empty());
}

// The tip counter was read before the increment: 49 still tells, 50 no longer does.
TEST_F(ShootingTest, ALockEndsWhenTheFishSwimsOutOfRangeAndTellsOnlyTheFirstFiftyTimes) {
    for (int counter : {49, 50}) {
        record().SetMsgFishToFar(counter);
        FishNPC* fish = MakeFish(50);
        Frames(1);
        ASSERT_EQ(shooting->_harpoonState, State::FollowTarget);
        // Just past the full range of 100, which is the limit for keeping a lock; 75 is the limit
        // for taking one.
        fish->transform().setPosition({0, 0, 100.5f});
        Frames(1);
        EXPECT_EQ(shooting->_harpoonState, State::ReadyToShoot) << counter;
        // The counter rises with or without a tip: 49 becomes 50 and the tip shows, 50 becomes 51
        // in silence.
        EXPECT_EQ(record().msgFishToFar(), counter + 1);
        EXPECT_EQ(Titles(PopupType::MiddleTip), counter < 50 ? std::vector<std::string>{"The fish swam away"} : std::vector<std::string>{})
            << counter;
        EXPECT_EQ(followEvents, (std::vector<bool>{true, false})) << counter;
        engine.world().destroy(&fish->object());
        Frames(1);
        followEvents.clear();
        tips->shown.clear();
    }
}

TEST_F(ShootingTest, ADeadLockedFishEndsTheLockWithoutATip) {
    FishNPC* fish = MakeFish(50);
    Frames(1);
    // Killed by hand, without a shot, so the lock ends while the fish is still in range. This end
    // is counted like the others, but the tip about a fish that swam away would be untrue.
    fish->passport1->eqSer.isDead = true;
    Frames(1);
    EXPECT_EQ(shooting->_harpoonState, State::ReadyToShoot);
    EXPECT_EQ(record().msgFishToFar(), 1) << "every lock end counts";
    EXPECT_TRUE(tips->shown.empty());
}

// Health 30 and a speargun of damage 20: the first shot wounds, the second kills and catches.
TEST_F(ShootingTest, AWoundedFishFlashesSurvivesAndTheSecondShotCatchesIt) {
    int shots = 0, reloads = 0;
    auto shot = Shooting::StartShooting.subscribe([&] { ++shots; });
    auto reload = Shooting::StartReloading.subscribe([&] { ++reloads; });
    // Replaces the gun's own 25, which would leave 5 health, with 20: 30 falls to 10 and then to
    // -10.
    speargun->eqSer.damage = 20;
    FishNPC* fish = MakeFish(50, 30);
    const Item item = fish->passport1;
    auto* renderer = fish->object().getComponent<engine::render::MeshRenderer>();
    // Kept to compare by identity: during the flash the renderer holds another material, and a
    // survivor must get this very one back.
    const auto material = renderer->material;
    Frames(1);
    Fire();
    EXPECT_EQ(shooting->_harpoonState, State::MoveArrow);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(store.getInt("PLAYER_SHOOT"), 1);
    // The fish's speed changes with the shot itself, while the spear is still on its way.
    EXPECT_FLOAT_EQ(fish->fishSpeed, Shooting::kShotFishSpeed);
    EXPECT_LT(Until(State::HitFish, 1.5), 1.5);
    EXPECT_NE(renderer->material, material) << "flashing";
    // The damage comes this long after the hit, not with it, so the health is read only after the
    // wait.
    Seconds(Shooting::kDamageDelay);
    EXPECT_EQ(item->eqSer.healthAmount, 10);
    // Angles are read back between 0 and 360, so a tilt of -37 degrees appears as 323.
    EXPECT_FLOAT_EQ(fish->transform().eulerAngles().z, 360.0f - 37.0f) << "the fish took the hit";
    EXPECT_LT(Until(State::EndShooting, 2.1), 2.1);
    EXPECT_EQ(renderer->material, material) << "the survivor's own look is back";
    EXPECT_EQ(reloads, 1);
    EXPECT_FLOAT_EQ(shooting->ReloadFill(), 0.0f);
    const double reloadTook = Until(State::ReadyToShoot, 3);
    // The reload of 1.5 s is 75 frames. Until counts whole frames, so the result may be one frame
    // off, and the tiny extra covers rounding in the sum.
    EXPECT_NEAR(reloadTook, 1.5, kDt + 1e-6);
    EXPECT_FLOAT_EQ(shooting->ReloadFill(), 1.0f);
    EXPECT_TRUE(caught.empty());

    const int experience = record().Experience();
    // The survivor is still in front of the diver, so the loaded gun locks it again by itself.
    Frames(1);
    ASSERT_EQ(shooting->_harpoonState, State::FollowTarget);
    Fire();
    Until(State::HitFish, 1.5);
    Seconds(Shooting::kDamageDelay);
    // Health is not stopped at zero: 10 less 20 stays -10.
    EXPECT_EQ(item->eqSer.healthAmount, -10);
    EXPECT_TRUE(item->eqSer.isDead);
    EXPECT_TRUE(InPocket(item));
    EXPECT_GE(item->eqSer.fishWeight, FishCatch::kMinFishWeight);
    EXPECT_LE(item->eqSer.fishWeight, FishCatch::kMaxFishWeight);
    EXPECT_EQ(record().Experience(), experience + item->experience);
    EXPECT_EQ(record().FishesKilled(), 1);
    // The parameters keep their own copy of the experience, as a float, and it has to follow the
    // record.
    EXPECT_FLOAT_EQ(params->playerExperience, static_cast<float>(record().Experience()));
    ASSERT_EQ(congratulations->shown.size(), 1u);
    char body[32];
    // The popup shows two decimals, so a weight of 3.5 reads "3.50 lb."
    std::snprintf(body, sizeof body, "%.2f lb.", static_cast<double>(item->eqSer.fishWeight));
    EXPECT_EQ(congratulations->shown[0].Body, body);
    EXPECT_EQ(congratulations->shown[0].Title, item->GetTitle());
    EXPECT_EQ(congratulations->shown[0].Image, item->icon);
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_EQ(caught[0].person, person());
    EXPECT_EQ(caught[0].fish, item);
    EXPECT_EQ(caught[0].experience, item->experience);
    EXPECT_TRUE(caught[0].fishInPocket) << "GetFish comes last, with the fish in the pocket";
    EXPECT_EQ(store.getInt("PLAYER_SHOOT"), 2);
    EXPECT_NE(renderer->material, material) << "a caught fish keeps the hit look";
    EXPECT_TRUE(Saved().objects.size() > 0);
}

// The weight is written before the move into the pocket, so the tree the move saves holds it.
TEST_F(ShootingTest, TheSavedTreeHoldsTheCaughtFishsWeight) {
    // Health 10 against a damage of 25: one shot is enough.
    FishNPC* fish = MakeFish(40, 10);
    const Item item = fish->passport1;
    Frames(1);
    Fire();
    Until(State::EndShooting, 3);
    ASSERT_TRUE(InPocket(item));
    bool found = false;
    for (const auto& saved : Saved().objects) {
        // The saved objects are separate records, so the fish is found by id; `found` keeps the
        // test from passing when no entry matches.
        if (saved.eqSer.id != item->eqSer.id) continue;
        found = true;
        EXPECT_FLOAT_EQ(saved.eqSer.fishWeight, item->eqSer.fishWeight);
    }
    EXPECT_TRUE(found);
}

TEST_F(ShootingTest, WithNoRoomInThePocketAKillIsNoCatch) {
    // Capacity equal to what is already inside leaves no free place. This is the refusal
    // FishCatchTest checks directly, reached here through a real shot.
    pocket()->eqSer.capacity = static_cast<int>(controller().GetEquipmentsFromContainer(pocket().get()).size());
    FishNPC* fish = MakeFish(40, 10);
    const Item item = fish->passport1;
    // Whatever weight the fish came with must be back afterwards, not the one drawn for the
    // attempted move.
    const float weight = item->eqSer.fishWeight;
    Frames(1);
    Fire();
    Until(State::EndShooting, 3);
    EXPECT_EQ(Titles(PopupType::MiddleTip), std::vector<std::string>{"6"});
    EXPECT_FALSE(InPocket(item));
    EXPECT_FALSE(item->eqSer.isDead) << "the fish stays in the water";
    EXPECT_NE(fish->_fishState, FishNPC::FishStates::none);
    EXPECT_FLOAT_EQ(item->eqSer.fishWeight, weight);
    EXPECT_EQ(record().Experience(), 0);
    EXPECT_EQ(record().FishesKilled(), 0);
    EXPECT_TRUE(congratulations->shown.empty());
    EXPECT_TRUE(caught.empty());
}

// However the flight ends the locked fish is struck: the spear needs not meet it.
TEST_F(ShootingTest, ASpearThatRunsOutOfFlightTimeStillHitsTheLockedFish) {
    FishNPC* fish = MakeFish(50, 30);
    Frames(1);
    Fire();
    // Lifts the fish 80 units out of the spear's path after the shot, so the spear meets nothing
    // and its flight time of about 1.5 s has to run out.
    fish->transform().setPosition({0, 80, 50});
    physics.syncTransforms();
    const double flight = Until(State::HitFish, 3);
    EXPECT_GT(flight, 1.4);
    EXPECT_LT(flight, 1.6);
    Seconds(Shooting::kDamageDelay);
    // The full damage of 25 was still dealt to the locked fish: 30 less 25.
    EXPECT_EQ(fish->passport1->eqSer.healthAmount, 5);
}

TEST_F(ShootingTest, ASpearLandingAfterTheShotWasBrokenOffDoesNothing) {
    FishNPC* fish = MakeFish(50, 30);
    Frames(1);
    Fire();
    // Breaks the shot off while the spear is in the air; the cycle is ready again at once and does
    // not wait for the landing.
    shooting->StopFollowTarget();
    EXPECT_EQ(shooting->_harpoonState, State::ReadyToShoot);
    EXPECT_FALSE(shooting->lr) << "no line hangs from the gun";
    // The spear flies on and reports to the speargun, which no longer waits for it.
    fish->transform().setPosition({0, 80, 50});
    // Twice the flight time of about 1.5 s, so the spear's late report falls within the wait.
    Seconds(3);
    EXPECT_EQ(fish->passport1->eqSer.healthAmount, 30);
    EXPECT_EQ(shooting->_harpoonState, State::ReadyToShoot);
}

// The spear tells the speargun that fired it and no other: a second speargun mid-shot (a
// rival's, later) hears nothing of it, and a stray spear is not the shot under way.
TEST_F(ShootingTest, ASpearsHitReachesOnlyTheSpeargunThatFiredIt) {
    auto* other = engine.world().create("Other Diver")->addComponent<Shooting>();
    // Put by hand into the state of waiting for a spear, the one in which a wrongly delivered hit
    // would move it on.
    other->_harpoonState = State::MoveArrow;
    MakeFish(50, 30);
    Frames(1);
    Fire();
    ASSERT_EQ(shooting->_harpoonState, State::MoveArrow);
    auto* stray = engine.world().create("Stray Spear")->addComponent<HarpoonProjectile>();
    // Reports a hit directly with a spear this gun did not fire. The gun is waiting for a spear at
    // this moment, so it must tell them apart by which one reports.
    shooting->FishHitted(*stray, true);
    EXPECT_EQ(shooting->_harpoonState, State::MoveArrow) << "not the spear of this shot";
    EXPECT_LT(Until(State::HitFish, 1.5), 1.5) << "its own spear arrives";
    EXPECT_EQ(other->_harpoonState, State::MoveArrow);
}

// A reload under way belongs to the gun it started on: the new gun is loaded already, and
// the old reload must not break off the new gun's lock when its time is up.
TEST_F(ShootingTest, AReloadCutShortByASpeargunChangeEndsWithoutEffect) {
    FishNPC* fish = MakeFish(50, 30);
    Frames(1);
    Fire();
    Until(State::EndShooting, 3);
    ASSERT_EQ(shooting->_harpoonState, State::EndShooting);
    // Leaves the wounded fish straight ahead and within the lock distance, so the new gun can lock
    // it in the very next frame.
    fish->transform().setPosition({0, 0, 40});
    followEvents.clear();
    Wield(Create(EquipmentType::Speargun2, pocket()));
    EXPECT_EQ(shooting->_harpoonState, State::ReadyToShoot);
    Frames(1);
    ASSERT_EQ(shooting->_harpoonState, State::FollowTarget);
    // Longer than the old gun's reload of 1.5 s, so the moment at which it would have ended lies
    // inside the wait.
    Seconds(2);
    EXPECT_EQ(shooting->_harpoonState, State::FollowTarget);
    EXPECT_EQ(followEvents, std::vector<bool>{true}) << "one lock, never reset and taken again";
}

TEST_F(ShootingTest, AFishRemovedWhileFlashingIsLeftAlone) {
    FishNPC* fish = MakeFish(50, 30);
    Frames(1);
    Fire();
    Until(State::HitFish, 1.5);
    Seconds(Shooting::kDamageDelay);
    // By now the damage is dealt but the flash still runs, so the rest of it has to cope with a
    // fish that no longer exists.
    engine.world().destroy(&fish->object());
    EXPECT_LT(Until(State::EndShooting, 2.5), 2.5);
    // The reload after it takes its usual 1.5 s, so the cycle goes on without the fish.
    EXPECT_LT(Until(State::ReadyToShoot, 2), 2);
}

// A tap on free screen shoots the fish last locked, never a dead or vanished one.
TEST_F(ShootingTest, ATapShotAimsOnlyAtALiveFishOnceLocked) {
    shooting->touchScreenShoot = true;
    // Press and release fall in separate frames, so the input sees a complete tap.
    const auto tap = [this] {
        engine.input().touchDown(1, {900, 500});
        Frames(1);
        engine.input().touchUp(1, {900, 500});
        Frames(1);
    };
    tap();
    EXPECT_EQ(shooting->_harpoonState, State::ReadyToShoot) << "nothing locked yet";
    FishNPC* fish = MakeFish(50);
    Frames(1);
    // Ends the lock, yet the fish stays remembered as the one last locked. Moving it up next takes
    // it out of the line of sight, so no new lock can form and a shot can come from the tap alone.
    shooting->StopFollowTarget();
    fish->transform().setPosition({0, 80, 50});
    physics.syncTransforms();
    fish->passport1->eqSer.isDead = true;
    tap();
    EXPECT_EQ(shooting->_harpoonState, State::ReadyToShoot) << "dead";
    fish->passport1->eqSer.isDead = false;
    tap();
    EXPECT_EQ(shooting->_harpoonState, State::MoveArrow);
    // The gun must be loaded again before the last tap; otherwise a tap without effect would say
    // nothing about the removed fish.
    ASSERT_LT(Until(State::ReadyToShoot, 8), 8);
    engine.world().destroy(&fish->object());
    Frames(1);
    tap();
    EXPECT_EQ(shooting->_harpoonState, State::ReadyToShoot) << "removed";
}

TEST_F(ShootingTest, TakingTheSpeargunOffStopsTheCycle) {
    // The fish stays in view the whole time, so only the absence of a gun keeps the cycle idle,
    // and wielding the same gun again locks within a frame.
    MakeFish(50);
    shooting->DestroyHarpoon();
    Frames(3);
    EXPECT_EQ(shooting->_harpoonState, State::ReadyToShoot);
    EXPECT_FALSE(shooting->harpoon);
    Wield(speargun);
    Frames(1);
    EXPECT_EQ(shooting->_harpoonState, State::FollowTarget);
    ASSERT_TRUE(shooting->arrowParent) << "the grade's model has a muzzle";
    EXPECT_TRUE(shooting->arrow) << "and a loaded spear";
}

// The level's equipment may have made the item's real object already: that one goes into the
// hand, so no second speargun is left lying about.
TEST_F(ShootingTest, TheSpeargunsOwnObjectGoesIntoTheHand) {
    engine::Object* hand = engine.world().create("Hand", diver);
    // Set before Wield, which hangs the gun under this parent.
    shooting->harpoonParent = hand;
    // The last argument asks for the item's real object as well, so the gun already has one before
    // it is wielded.
    const Item gun = Create(EquipmentType::Speargun3, pocket(), true);
    engine::Object* own = gun->gO.get();
    ASSERT_NE(own, nullptr);
    Wield(gun);
    EXPECT_EQ(shooting->harpoon.get(), own);
    EXPECT_EQ(own->parent(), hand);
    EXPECT_EQ(gun->gO.get(), own);
    EXPECT_TRUE(shooting->arrow) << "the grade's model, loaded";
}

// The shot's kick is a short recoil: the camera's target moves back a little and is home
// again within the kick's 0.9 s, and the locked fish stays in front of the lens throughout.
class CameraKickTest : public ShootingFixture {
protected:
    // Belongs to the derived fixture, so it is built after the engine and destroyed before it.
    engine::tween::TweenManager tweens{engine};
};

TEST_F(CameraKickTest, IsAShortRecoilThatKeepsTheFishInView) {
    // A child of the diver, so its local position changes with the kick and not with the diver's
    // own movement.
    engine::Object* target = engine.world().create("PlayerCameraRoot", diver);
    auto* follow = manager->MainCamera->addComponent<engine::render::FollowCamera>();
    follow->target = target;
    follow->height = follow->lookHeight = 0; // level behind the diver, on his line of sight
    manager->_followCamera = follow;
    // Puts the camera in its place at once, so that no catching up mixes with the kick being
    // measured.
    follow->snap();
    FishNPC* fish = MakeFish(30);
    Frames(1);
    ASSERT_EQ(shooting->_harpoonState, State::FollowTarget);
    const glm::vec3 home = target->transform().localPosition();
    Fire();
    // Each starts at the end from which it can only get worse: no movement, and 1, the dot product
    // when the lens points exactly at the fish.
    float widest = 0, leastFacing = 1;
    for (double t = 0; t < 0.9; t += kDt) {
        Frames(1);
        widest = std::max(widest, glm::length(target->transform().localPosition() - home));
        const engine::Transform& lens = manager->MainCamera->transform();
        const glm::vec3 toFish = glm::normalize(fish->transform().position() - lens.position());
        leastFacing = std::min(leastFacing, glm::dot(lens.forward(), toFish));
    }
    EXPECT_GT(widest, 0.5f) << "a kick a player can see";
    EXPECT_LE(widest, follow->distance * Shooting::kCameraKickShareOfDistance + 1e-3f);
    // The dot product of two unit vectors is the cosine of the angle between them, so staying
    // above about 0.94 means staying within 20 degrees.
    EXPECT_GT(leastFacing, std::cos(glm::radians(20.0f))) << "the fish never leaves the middle of the view";
    // A few frames beyond the 0.9 s, so the last step of the movement has been applied.
    Frames(3);
    EXPECT_LT(glm::length(target->transform().localPosition() - home), 1e-3f) << "home once the kick is over";
}

} // namespace
} // namespace game
