/*
 * Runs an arm constraint through whole engine frames and measures where the joints land in world
 * space. The fixture builds a humanoid, ties its right arm to a movable target and leaves the hint
 * unset. The tests then move the target or switch parts of the rig, run a frame and compare the
 * hand or elbow with hand-computed geometry. Goals are offsets from the shoulder, so whether one
 * is in reach depends only on the arm's length.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/Armature.h"
#include "engine/anim/RigBuilder.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// An arm of the humanoid rig, reaching with the right hand: shoulder at (0.18, 1.48, 0),
// upper arm 0.28 and forearm 0.25 long, so it reaches 0.53 from the shoulder joint.
class RigTest : public ::testing::Test {
protected:
    // The order matters: the constraint stores the bone objects themselves, so the armature has to
    // be built before the layer, and the rig is built last, once its layer is in place.
    void SetUp() override {
        character = engine.world().create("Diver");
        armature = character->addComponent<Armature>();
        armature->build(makeHumanoidSkeleton(1.8f));
        // A slight bend, as an animated arm has.
        armature->bone(HumanBone::RightLowerArm)->transform().setLocalEulerAngles({0, 20, 0});
        target = engine.world().create("Target");
        hint = engine.world().create("Hint");
        rig = character->addComponent<RigBuilder>();
        RigLayer aim{"Aim", 1.0f, true, {}};
        aim.constraints.push_back(TwoBoneConstraint{armature->bone(HumanBone::RightUpperArm),
                                                    armature->bone(HumanBone::RightLowerArm),
                                                    armature->bone(HumanBone::RightHand), target, {}});
        // The layer is copied in, so later changes have to go through rig->layers[0]; changing aim
        // would do nothing.
        rig->layers.push_back(aim);
        rig->build();
    }
    // These three read the transforms anew at each call, so a value kept from before a frame shows
    // the pose before the solve.
    glm::vec3 shoulder() const { return armature->bone(HumanBone::RightUpperArm)->transform().position(); }
    glm::vec3 elbow() const { return armature->bone(HumanBone::RightLowerArm)->transform().position(); }
    glm::vec3 hand() const { return armature->bone(HumanBone::RightHand)->transform().position(); }

    Engine engine;
    Object* character = nullptr;
    Armature* armature = nullptr;
    Object* target = nullptr;
    Object* hint = nullptr;
    RigBuilder* rig = nullptr;
};

class ReachableTargets : public RigTest, public ::testing::WithParamInterface<glm::vec3> {};

TEST_P(ReachableTargets, TheHandReachesTheTarget) {
    const glm::vec3 goal = shoulder() + GetParam();
    target->transform().setPosition(goal);
    engine.runFrame(0.02);
    EXPECT_LT(glm::length(hand() - goal), 1e-3f) << "offset " << GetParam().x << " " << GetParam().y << " " << GetParam().z;
    // The bones keep their lengths.
    EXPECT_NEAR(glm::length(elbow() - shoulder()), 0.28f, 1e-4f);
    // Checking lengths as well as the hand rules out a solver that simply slides the hand onto the
    // target and stretches the arm.
    EXPECT_NEAR(glm::length(hand() - elbow()), 0.25f, 1e-4f);
}

// The offsets lie between the arm's shortest reach, 0.28 - 0.25 = 0.03, and its longest, 0.53. The
// second, for instance, has length sqrt(0.09 + 0.04 + 0.01), about 0.37.
INSTANTIATE_TEST_SUITE_P(Offsets, ReachableTargets,
                         ::testing::Values(glm::vec3(0.5f, 0, 0),       // nearly straight ahead of the arm
                                           glm::vec3(0.3f, 0.2f, 0.1f), // up and forward
                                           glm::vec3(0, -0.4f, 0.2f),   // down at the side
                                           glm::vec3(-0.1f, 0.1f, 0.3f),
                                           glm::vec3(0.1f, 0, 0)));     // folded close in

TEST_F(RigTest, AnUnreachableTargetGetsTheArmStraightAndPointedAtIt) {
    // This offset is sqrt(14), about 3.74 long, some seven times the arm's reach.
    const glm::vec3 goal = shoulder() + glm::vec3(2, 3, -1);
    target->transform().setPosition(goal);
    engine.runFrame(0.02);
    const glm::vec3 wanted = glm::normalize(goal - shoulder());
    EXPECT_GT(glm::dot(glm::normalize(hand() - shoulder()), wanted), 1.0f - 1e-5f);
    // The elbow has to lie on the same line as the hand. A dot product above 1 - 1e-4 allows an
    // angle of about 0.8 degrees.
    EXPECT_GT(glm::dot(glm::normalize(elbow() - shoulder()), wanted), 1.0f - 1e-4f);
    EXPECT_NEAR(glm::length(hand() - shoulder()), 0.53f, 1e-3f);
}

TEST_F(RigTest, TheHintPicksTheSideTheElbowBendsTo) {
    // At distance 0.4 the arm has slack, so the elbow must leave the line to the target. With
    // sides 0.28 and 0.25 it stands about 0.17 off that line.
    const glm::vec3 goal = shoulder() + glm::vec3(0.4f, 0, 0);
    target->transform().setPosition(goal);
    for (const float side : {1.0f, -1.0f}) {
        hint->transform().setPosition(shoulder() + glm::vec3(0.2f, side, 0));
        // No build() follows here, so a hint set on a built rig has to take effect on the next
        // frame.
        rig->layers[0].constraints[0].hint = hint;
        engine.runFrame(0.02);
        EXPECT_LT(glm::length(hand() - goal), 1e-3f);
        // Multiplying by side lets one check serve both directions: the elbow's height of about
        // +0.17 or -0.17 comes out positive either way.
        EXPECT_GT((elbow() - shoulder()).y * side, 0.05f);
    }
}

TEST_F(RigTest, WeightsAndSwitchesLeaveThePoseAlone) {
    const glm::vec3 before = hand();
    // The target is within reach (about 0.45 away), so a constraint that still ran would move the
    // hand far more than 1e-6.
    target->transform().setPosition(shoulder() + glm::vec3(0, 0.4f, 0.2f));
    rig->layers[0].active = false;
    engine.runFrame(0.02);
    EXPECT_LT(glm::length(hand() - before), 1e-6f);
    // Each switch is put back before the next one is tried, so every check tests one switch alone.
    rig->layers[0].active = true;
    rig->layers[0].weight = 0.0f;
    engine.runFrame(0.02);
    EXPECT_LT(glm::length(hand() - before), 1e-6f);
    rig->layers[0].weight = 1.0f;
    rig->setEnabled(false);
    engine.runFrame(0.02);
    EXPECT_LT(glm::length(hand() - before), 1e-6f);
    rig->setEnabled(true);
    engine.runFrame(0.02);
    // The counter-check: with everything on, the same target is reached, so the stillness above
    // came from the switches.
    EXPECT_LT(glm::length(hand() - target->transform().position()), 1e-3f);
}

TEST_F(RigTest, RebuildingTakesUpANewTargetAndDropsBrokenConstraints) {
    Object* other = engine.world().create("Other");
    other->transform().setPosition(shoulder() + glm::vec3(0.2f, -0.3f, 0.1f));
    rig->layers[0].constraints[0].target = other;
    // build() returns how many constraints it accepted: one here, none once root and tip are
    // swapped below.
    EXPECT_EQ(rig->build(), 1);
    engine.runFrame(0.02);
    EXPECT_LT(glm::length(hand() - other->transform().position()), 1e-3f);

    // Bones out of chain order are refused at build.
    std::swap(rig->layers[0].constraints[0].root, rig->layers[0].constraints[0].tip);
    EXPECT_EQ(rig->build(), 0);
    // The constraint was aimed at this object, so if it were still running, the next frame would
    // read a destroyed target.
    engine.world().destroy(other);
    engine.runFrame(0.02); // nothing left to run, nothing breaks
}

TEST_F(RigTest, ConstraintsRunOnTopOfTheAnimatedPose) {
    auto c = std::make_shared<AnimatorController>();
    auto wave = std::make_shared<AnimationClip>();
    wave->length = 1.0f;
    // The upper arm swings 120 degrees in one second, or 2.4 degrees per 0.02 s frame. A solve
    // that lagged one frame behind the clip would miss by about 0.37 * 0.042 = 0.016, far beyond
    // the tolerance.
    wave->bones = {{"RightUpperArm", {}, {{0.0f, glm::angleAxis(glm::radians(-60.0f), glm::vec3(0, 0, 1))},
                                          {1.0f, glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 0, 1))}}, {}}};
    c->addState("Wave", wave);
    character->addComponent<Animator>()->setController(c);
    const glm::vec3 goal = shoulder() + glm::vec3(0.3f, 0.1f, 0.2f);
    target->transform().setPosition(goal);
    for (int i = 0; i < 30; ++i) {
        engine.runFrame(0.02);
        // ASSERT ends the test at the first bad frame instead of reporting the rest of the 30 as
        // well.
        ASSERT_LT(glm::length(hand() - goal), 1e-3f) << "frame " << i;
    }
}

} // namespace
