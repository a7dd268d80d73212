/*
 * Builds the seated and the swimming figure under a bare diver object, lets the animation run, and
 * measures where the bones end up. Poses are checked as distances between bones in the diver's own
 * space, so they hold wherever he is placed. The heading test compares the figure's direction in
 * the world with the body's, and the last test switches the animator off and moves a bone by hand
 * to see how the skinned vertices follow.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/Armature.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/core/Engine.h"
#include "game/player/DiverAnimations.h"
#include "game/player/DiverModel.h"
#include "game/player/SkinnedBody.h"
#include "game/player/SwimmerHeading.h"
#include "game/player/ThirdPersonController.h"

#include <gtest/gtest.h>

namespace {

using engine::HumanBone;
using game::DiverAnimations;
constexpr float kFrame = 0.02f;

class DiverModelTest : public ::testing::Test {
protected:
    // Where a bone is, in the diver's own space.
    glm::vec3 At(engine::Object* figure, HumanBone bone) {
        // The point is carried through the inverse transform with w = 1, so the diver's position
        // is removed as well as his rotation. In the result, z points ahead, y up and x to
        // starboard.
        const glm::vec3 world = figure->getComponentInChildren<engine::Armature>()->bone(bone)->transform().position();
        return glm::vec3(diver->transform().worldToLocal() * glm::vec4(world, 1));
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.runFrame(kFrame);
    }
    engine::Engine engine;
    engine::Object* diver = engine.world().create("Player");
};

TEST_F(DiverModelTest, TheSeatedDiverSitsUpWithItsFinsBeforeIt) {
    engine::Object* figure = game::BuildSeatedDiver(engine.world(), diver);
    // Gives the figure time to settle into its pose before it is measured.
    Seconds(0.5f);
    const glm::vec3 hips = At(figure, HumanBone::Hips);
    EXPECT_GT(At(figure, HumanBone::Head).y - hips.y, 0.5f);
    for (const HumanBone foot : {HumanBone::LeftFoot, HumanBone::RightFoot}) {
        EXPECT_GT(At(figure, foot).z - hips.z, 0.4f) << "feet out in front";
        EXPECT_LT(std::abs(At(figure, foot).y - hips.y), 0.3f) << "on the deck beside the hips";
    }
}

// The leap takes the hips over the starboard side and down to the water; a new start seats
// the diver again, and a start trigger fired while seated cannot cut the next dive short.
TEST_F(DiverModelTest, TheDiveLeapsOverTheSideAndTheStartTriggerSeatsAgain) {
    engine::Object* figure = game::BuildSeatedDiver(engine.world(), diver);
    auto* animator = figure->getComponent<engine::Animator>();
    animator->setTrigger(DiverAnimations::kStartTrigger);
    Seconds(0.1f);
    const glm::vec3 seated = At(figure, HumanBone::Hips);
    animator->setBool(DiverAnimations::kShouldDive, true);
    Seconds(1.0f);
    EXPECT_TRUE(animator->isInState(DiverAnimations::kDive));
    // The clip is 2.2 s; a dive restarted by a lingering trigger would still be leaping.
    Seconds(1.3f);
    EXPECT_TRUE(animator->isInState(DiverAnimations::kFinishedDiving)) << "one leap, not cut short and begun again";
    const glm::vec3 entered = At(figure, HumanBone::Hips);
    EXPECT_GT(entered.x - seated.x, 2.0f) << "clear of the hull to starboard";
    EXPECT_LT(entered.y - seated.y, -1.2f) << "down at the water";
    // The flag goes down before the trigger is fired. Left up, it would send the newly seated
    // figure straight into another leap.
    animator->setBool(DiverAnimations::kShouldDive, false);
    animator->setTrigger(DiverAnimations::kStartTrigger);
    Seconds(0.1f);
    EXPECT_TRUE(animator->isInState(DiverAnimations::kSeated));
    // The hips return to the spot measured before the leap, so the dive leaves no offset in the
    // figure.
    EXPECT_LT(glm::length(At(figure, HumanBone::Hips) - seated), 0.01f);
}

TEST_F(DiverModelTest, TheSwimmerLiesProneWithItsFinsTrailing) {
    engine::Object* figure = game::BuildSwimmingDiver(engine.world(), diver);
    Seconds(0.7f);
    const glm::vec3 hips = At(figure, HumanBone::Hips);
    EXPECT_GT(At(figure, HumanBone::Head).z - hips.z, 0.5f);
    EXPECT_GT(At(figure, HumanBone::LeftHand).z, At(figure, HumanBone::Head).z) << "arms reach ahead";
    for (const HumanBone foot : {HumanBone::LeftFoot, HumanBone::RightFoot}) {
        EXPECT_LT(At(figure, foot).z - hips.z, -0.7f);
        EXPECT_LT(std::abs(At(figure, foot).y - hips.y), 0.4f) << "a kick, not a kneel";
    }
}

// The figure turns, at a swimmer's pace, to the way the diver swims; the body does not.
TEST_F(DiverModelTest, TheSwimmerFacesItsHeadingNotTheBodys) {
    // The body stands at 20 degrees and the target is 110, which leaves the figure 90 degrees to
    // turn.
    diver->transform().setEulerAngles({0, 20, 0});
    auto* controller = diver->addComponent<game::Kestrow::ThirdPersonController>();
    engine::Object* figure = game::BuildSwimmingDiver(engine.world(), diver);
    figure->getComponent<game::SwimmerHeading>()->swimmer = controller;
    controller->_targetRotation = 110;
    // Takes the line from hips to head, which lies nearly level in a prone swimmer, and reads its
    // angle in world space. With atan2(x, z), 0 degrees is along z and 90 along x, the same way
    // round as the yaw it is compared with.
    const auto headingOf = [&] {
        const auto* rig = figure->getComponentInChildren<engine::Armature>();
        const glm::vec3 along = rig->bone(HumanBone::Head)->transform().position() - rig->bone(HumanBone::Hips)->transform().position();
        return glm::degrees(std::atan2(along.x, along.z));
    };
    // After 0.1 s less than 40 of the 90 degrees may be covered; by 0.6 s the figure has to be
    // within 3 degrees of the target.
    Seconds(0.1f);
    EXPECT_LT(headingOf(), 60) << "turning, not snapping";
    Seconds(0.5f);
    EXPECT_NEAR(headingOf(), 110, 3);
    EXPECT_NEAR(diver->transform().eulerAngles().y, 20, 0.01f);
}

// The body follows its bones: in the rest pose it is the model as built, and a bent knee
// carries the fin with the foot while the hips stay put.
TEST_F(DiverModelTest, TheSkinnedBodyBendsWithItsBones) {
    engine::Object* figure = game::BuildSwimmingDiver(engine.world(), diver);
    auto* body = figure->getComponentInChildren<game::SkinnedBody>();
    auto* rig = figure->getComponentInChildren<engine::Armature>();
    // Switched off before the first frame, so the bones keep their rest pose and the knee bent
    // below is not overwritten.
    figure->getComponentInChildren<engine::Animator>()->setEnabled(false);
    engine.runFrame(kFrame);
    body->Deform();
    ASSERT_EQ(body->mesh->vertices.size(), body->bind.size());
    float worst = 0;
    for (std::size_t i = 0; i < body->bind.size(); ++i) {
        worst = std::max(worst, glm::length(body->mesh->vertices[i].position - body->bind[i].position));
    }
    EXPECT_LT(worst, 1e-4f) << "the rest pose is the model as built";

    // The foot's place relative to its parent, compared again at the end: bending the shin has to
    // carry the foot along without changing this value.
    const glm::vec3 foot = rig->bone(HumanBone::LeftFoot)->transform().localPosition();
    rig->bone(HumanBone::LeftLowerLeg)->transform().setLocalEulerAngles({90, 0, 0});
    // The new bone angle goes into the palette first and then into the vertices; Deform called
    // before the refresh would work from the old pose.
    body->skinned->refreshPalette();
    body->Deform();
    // Despite their names, the first two hold the largest distance a vertex has moved in the left
    // and the right foot area, and the third does the same for the hips.
    float lowest = 0, highest = 0, hipsShift = 0;
    for (std::size_t i = 0; i < body->bind.size(); ++i) {
        const glm::vec3 from = body->bind[i].position, to = body->mesh->vertices[i].position;
        // Areas are picked by the position in the rest pose, so a vertex stays in its group
        // however far it moves. Negative x is the diver's left, y below 0.1 is foot height, and
        // the hips lie around y = 1.
        if (from.x < -0.05f && from.y < 0.1f) lowest = std::max(lowest, glm::length(to - from));  // left foot and fin
        if (from.x > 0.05f && from.y < 0.1f) highest = std::max(highest, glm::length(to - from)); // right foot
        if (std::abs(from.y - 1.0f) < 0.03f) hipsShift = std::max(hipsShift, glm::length(to - from));
    }
    EXPECT_GT(lowest, 0.3f) << "the left foot swung up with its shin";
    EXPECT_LT(highest, 1e-4f) << "the other foot stays";
    EXPECT_LT(hipsShift, 1e-4f);
    EXPECT_EQ(foot, rig->bone(HumanBone::LeftFoot)->transform().localPosition());
}

} // namespace
