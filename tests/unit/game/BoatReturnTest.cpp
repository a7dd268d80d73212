/*
 * Boots the whole game, puts the diver in the water away from the boat and tests the automatic way
 * back. GotoBoat starts it, ThirdPersonController does the swimming, and it ends either within
 * reach of the boat or as soon as KestrowInputs reports a look or a move.
 */
#include "InterfaceFixture.h"

#include "game/player/KestrowInputs.h"
#include "game/ui/MiddleTipsPopup.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerGotoBoat.h"
#include "game/player/ThirdPersonController.h"
#include "game/world/LakeScenery.h"

namespace game {
namespace {

// The diver swimming 60 west of the boat, the camera looking west, away from it.
class BoatReturnTest : public testing::InterfaceFixture {
protected:
    BoatReturnTest() {
        Seconds(1.2);
        diver().transform().setPosition({-60, 45, 0});
        // Swimming starts after the diver has been moved, so it begins at the new place. The
        // frames at the end let the controller settle before a test measures distances.
        Manager().playerController->StartSwimming();
        swimmer()._cameraTargetYaw = -90;
        Frames(20);
    }
    engine::Object& diver() { return *Manager().player; }
    engine::Object& boat() { return *LakeScenery::Find()->boat; }
    Kestrow::ThirdPersonController& swimmer() { return *diver().getComponent<Kestrow::ThirdPersonController>(); }
    PlayerGotoBoat& goBack() { return *diver().getComponent<PlayerGotoBoat>(); }
    float Distance() {
        const glm::vec3 d = boat().transform().position() - diver().transform().position();
        return glm::length(d);
    }
};

TEST_F(BoatReturnTest, TheDiverSwimsStraightBackWithATipAndStopsWithinReach) {
    const float start = Distance();
    goBack().GotoBoat(boat());
    Seconds(0.5);
    auto& tip = dynamic_cast<MiddleTipsPopup&>(*Popups().popUps.at(PopupType::MiddleTip));
    EXPECT_TRUE(tip.IsShowing());
    EXPECT_EQ(tip.message->text, "Swim back to the boat");
    // Straight at the boat although the camera looks away: the full speed closes the gap.
    EXPECT_NEAR(start - Distance(), 0.5f * swimmer().MoveSpeed, 1.0f);
    // The boat lies to the east, which is yaw 90, while the camera was set to -90. A diver steered
    // by the camera would face the opposite way.
    const float yaw = diver().transform().eulerAngles().y;
    EXPECT_NEAR(yaw, 90, 8) << "facing the boat";
    Seconds(2);
    EXPECT_FALSE(goBack().isMoving);
    EXPECT_LE(Distance(), PlayerGotoBoat::kArrivedDistance);
    // The lower bound shows that the diver stops just inside the reach and does not swim on to the
    // boat itself.
    EXPECT_GT(Distance(), PlayerGotoBoat::kArrivedDistance - 1);
}

TEST_F(BoatReturnTest, LookingOrSteeringTakesBackControl) {
    // The swim is started anew in each round, first to be broken off by looking and then by the
    // stick.
    for (const bool look : {true, false}) {
        goBack().GotoBoat(boat());
        Frames(5);
        ASSERT_TRUE(goBack().isMoving);
        auto& input = *diver().getComponent<Kestrow::KestrowInputs>();
        if (look) input.LookInput({1, 0});
        else input.MoveInput({0, 1});
        Frames(1);
        EXPECT_FALSE(goBack().isMoving) << (look ? "look" : "stick");
        // Both inputs are released, since one still held would end the next round's swim before
        // its own input is tried.
        input.LookInput({0, 0});
        input.MoveInput({0, 0});
    }
}

} // namespace
} // namespace game
