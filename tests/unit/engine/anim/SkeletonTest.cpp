/*
 * Checks the bone objects an armature makes from a skeleton, and the skinning that bends vertices
 * with them. The first fixture stands a humanoid at x = 10, so world positions differ from model
 * positions. The second adds a three-vertex forearm mesh on the same armature and skeleton, whose
 * palette is refreshed from the current bones before skinning. Expected numbers are sums of bone
 * offsets, so a change to the humanoid's proportions changes them too.
 */
#include "engine/anim/Armature.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace {

using namespace engine;

// The tolerance applies to each axis on its own, not to the distance, and a failure shows which
// axis is off.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        character = engine.world().create("Diver");
        character->transform().setPosition({10, 0, 0});
        armature = character->addComponent<Armature>();
        armature->build(skeleton);
    }
    Engine engine;
    // Made by the member initialiser, so it is ready before SetUp runs; the skin tests look up
    // bone indices and bind poses in this same skeleton.
    std::shared_ptr<Skeleton> skeleton = makeHumanoidSkeleton(1.8f);
    Object* character = nullptr;
    Armature* armature = nullptr;
};

TEST_F(SkeletonTest, EveryHumanBoneIsMappedToItsBoneObject) {
    EXPECT_EQ(skeleton->size(), 20u);
    // The cast from int relies on HumanBone running from 0 to Count without gaps.
    for (int i = 0; i < static_cast<int>(HumanBone::Count); ++i) {
        const auto human = static_cast<HumanBone>(i);
        Object* bone = armature->bone(human);
        ASSERT_NE(bone, nullptr) << humanBoneName(human);
        EXPECT_EQ(bone->name(), humanBoneName(human));
        // isChildOf has to hold at any depth: only the hips hang directly on the character, as the
        // rebuild test counts.
        EXPECT_TRUE(bone->isChildOf(character));
    }
    EXPECT_EQ(armature->bone("Jaw")->parent(), armature->bone(HumanBone::Head));
    EXPECT_EQ(armature->bone("Tail"), nullptr);
}

TEST_F(SkeletonTest, BonesStandInTheRestPoseAndFollowTheCharacter) {
    // Hips 1.0 up; chest at +0.3; shoulder +0.18 and 0.05 out; hand 0.13 + 0.28 + 0.25 further.
    expectNear(armature->bone(HumanBone::RightHand)->transform().position(), {10 + 0.71f, 1.48f, 0});
    expectNear(armature->bone(HumanBone::LeftFoot)->transform().position(), {10 - 0.1f, 1.0f - 0.92f, 0});
    character->transform().setPosition({0, 5, 0});
    // No frame has run since the move, so bone positions must follow the parent as soon as they
    // are read.
    expectNear(armature->bone(HumanBone::Head)->transform().position(), {0, 5 + 1.62f, 0});
}

TEST_F(SkeletonTest, BadBonesAreRefused) {
    Skeleton s;
    // addBone returns the new bone's index, or -1 when it refuses: a name already taken, then a
    // parent that was not added before.
    EXPECT_EQ(s.addBone("Root", "", {}), 0);
    EXPECT_EQ(s.addBone("Root", "", {}), -1);
    EXPECT_EQ(s.addBone("Arm", "Nowhere", {}), -1);
    EXPECT_EQ(s.humanIndex(HumanBone::Head), -1);
}

TEST_F(SkeletonTest, RebuildingReplacesTheBones) {
    Object* oldHead = armature->bone(HumanBone::Head);
    armature->build(makeHumanoidSkeleton(0.9f));
    // The children are counted after a frame, so the test does not demand that the old tree is
    // gone the moment build() returns.
    engine.runFrame(0.02);
    EXPECT_NE(armature->bone(HumanBone::Head), oldHead);
    EXPECT_EQ(character->children().size(), 1u); // one hips, the old tree gone
    // Proportions scale with height: the head is at 1.62 for 1.8, so 0.9 puts it at 0.81.
    expectNear(armature->bone(HumanBone::Head)->transform().position(), {10, 0.81f, 0});
}

class SkinTest : public SkeletonTest {
protected:
    // Three vertices of a forearm: at the elbow, at the wrist, and halfway with split weight.
    void SetUp() override {
        // The base has to run first, since character and armature are null until it has.
        SkeletonTest::SetUp();
        lower = skeleton->indexOf("RightLowerArm");
        hand = skeleton->indexOf("RightHand");
        // Model space, without the character's x = 10: 0.05 + 0.13 + 0.28 = 0.46 for the elbow,
        // and 0.25 more for the wrist.
        const glm::vec3 elbow(0.46f, 1.48f, 0);
        const glm::vec3 wrist(0.71f, 1.48f, 0);
        positions = {elbow, wrist, (elbow + wrist) * 0.5f};
        auto data = std::make_shared<SkinData>(positions.size());
        data->setInfluences(0, {{lower, 1.0f}});
        // A lone weight of 3 is deliberate: it must be scaled to 1, or the vertex would be carried
        // three times as far.
        data->setInfluences(1, {{hand, 3.0f}});
        data->setInfluences(2, {{lower, 0.5f}, {hand, 0.5f}});
        data->bindToRestPose(*skeleton);
        mesh = character->addComponent<SkinnedMesh>();
        mesh->armature = armature;
        mesh->skin = data;
    }
    std::vector<glm::vec3> skinned() {
        std::vector<glm::vec3> out;
        // Skinning reads the palette, not the bones, so without this refresh a pose set just
        // before would not show.
        mesh->refreshPalette();
        mesh->skin->skin(mesh->palette(), positions, out);
        return out;
    }
    int lower = -1;
    int hand = -1;
    std::vector<glm::vec3> positions;
    SkinnedMesh* mesh = nullptr;
};

TEST_F(SkinTest, RestPoseLeavesVerticesWhereTheyAre) {
    // validate() describes the fault as text, so an empty result means none was found.
    EXPECT_EQ(mesh->skin->validate(skeleton->size()), "");
    EXPECT_FLOAT_EQ(mesh->skin->weights[1].x, 1.0f); // normalised
    const auto out = skinned();
    ASSERT_EQ(mesh->palette().size(), 20u);
    // In the rest pose each bone's matrix cancels its inverse bind matrix, so the vertices come
    // back unchanged.
    for (std::size_t i = 0; i < positions.size(); ++i) expectNear(out[i], positions[i]);
}

TEST_F(SkinTest, VerticesFollowTheirBonesByWeight) {
    // Bend the elbow 90 degrees up: the forearm now points along +Y from the elbow.
    armature->bone(HumanBone::RightLowerArm)->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    const auto out = skinned();
    expectNear(out[0], {0.46f, 1.48f, 0});
    // The wrist's offset (0.25, 0, 0) from the elbow turns into (0, 0.25, 0), giving 1.48 + 0.25 =
    // 1.73; the halfway vertex rises by 0.125. The elbow vertex sits on the joint and stays.
    expectNear(out[1], {0.46f, 1.73f, 0});
    expectNear(out[2], {0.46f, 1.605f, 0}); // both bones carry it the same way
    // Moving the character moves no vertex: the palette is in the armature's own space.
    character->transform().setPosition({-3, 0, 0});
    expectNear(skinned()[1], {0.46f, 1.73f, 0});
}

TEST_F(SkinTest, InfluencesKeepTheFourHeaviestAndValidationNamesFaults) {
    SkinData data(1);
    data.setInfluences(0, {{1, 0.1f}, {2, 0.2f}, {3, 0.3f}, {4, 0.4f}, {5, 1.0f}});
    // Joints are stored heaviest first and bone 1, the lightest, falls out. The rest sum to 1.9,
    // so bone 5 ends with 1.0 / 1.9, about 0.53.
    EXPECT_EQ(data.joints[0], glm::u16vec4(5, 4, 3, 2));
    EXPECT_NEAR(data.weights[0].x + data.weights[0].y + data.weights[0].z + data.weights[0].w, 1.0f, 1e-6f);
    data.bindToRestPose(*skeleton);
    EXPECT_EQ(data.validate(20), "");
    // With 20 bones the valid joints are 0 to 19, so 25 must be reported.
    data.setInfluences(0, {{25, 1.0f}});
    EXPECT_NE(data.validate(20), "");
    data.bindToRestPose(*makeHumanoidSkeleton());
    // Leaves one inverse bind pose fewer than the skeleton has bones.
    data.inverseBindPoses.pop_back();
    data.setInfluences(0, {});
    EXPECT_EQ(data.joints[0], glm::u16vec4(0));
    EXPECT_NE(data.validate(20), "");
}

} // namespace
