/*
 * Builds a diver's skeleton and checks the hit boxes and attachment areas that
 * PlayersAreaComponent::Init sets up on it. Init takes the figure's animator, finds the mapped
 * human bones and gives each body bone it knows a child object with a trigger box. It then lists
 * the places where things can be held, the right hand and the player. One test uses the full
 * swimming figure, the other a rig of two bones, and both call Init twice because a repeat must
 * add nothing.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/Armature.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/ClothesController.h"
#include "game/player/DiverModel.h"
#include "game/player/PlayersAreaComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::HumanBone;
using game::PlayerAreaType;
using game::PlayersAreaComponent;

std::vector<engine::Object*> Zones(const engine::Object& figure) {
    std::vector<engine::Object*> zones;
    // Collects the objects that carry the boxes, not the boxes themselves, so that a caller can
    // also ask for their parents.
    for (auto* box : figure.getComponentsInChildren<engine::BoxCollider>(true)) zones.push_back(&box->object());
    return zones;
}

// The fourth component of 1 makes the matrix apply its translation too, as a point needs.
// Measuring in the figure's own space keeps its place and turn in the world out of the results.
glm::vec3 Local(const engine::Object& figure, glm::vec3 world) { return glm::vec3(figure.transform().worldToLocal() * glm::vec4(world, 1)); }

class BodyZonesTest : public ::testing::Test {
protected:
    // The engine has to be declared before the diver: members are initialised in order of
    // declaration, and the diver is created in this engine's world.
    engine::Engine engine;
    engine::Object* diver = engine.world().create("Player");
};

// Each body bone's box, as the swimmer's figure carries it: its size and centre, and where
// its centre lies, between the bone's joint and the next one (the head and chest point up).
TEST_F(BodyZonesTest, EachBodyBoneGetsItsTaggedBoxLaidAlongTheBone) {
    engine::Object* pivot = game::BuildSwimmingDiver(engine.world(), diver);
    auto* zones = pivot->getComponentInChildren<PlayersAreaComponent>(true);
    ASSERT_NE(zones, nullptr);
    auto* animator = zones->object().getComponent<engine::Animator>();
    animator->setEnabled(false);
    zones->Init(animator);
    zones->Init(animator);
    const engine::Object& figure = zones->object();
    const auto* rig = figure.getComponent<engine::Armature>();
    struct Case {
        // Count in place of a next bone means that there is none to aim at, and the figure's up
        // axis is used instead.
        HumanBone bone, next;
        glm::vec3 centre, size;
    };
    const glm::vec3 leg{0.14f, 0.5f, 0.14f}, upperArm{0.1f, 0.25f, 0.1f}, lowerArm{0.1f, 0.27f, 0.1f};
    const std::vector<Case> cases{
        {HumanBone::Head, HumanBone::Count, {0, 0.05f, 0.05f}, {0.18f, 0.23f, 0.22f}},
        {HumanBone::Chest, HumanBone::Count, {0, 0.055f, 0.01f}, {0.33f, 0.62f, 0.15f}},
        {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, {0, 0.26f, 0}, leg},
        {HumanBone::RightLowerLeg, HumanBone::RightFoot, {0, 0.26f, 0}, leg},
        {HumanBone::RightUpperArm, HumanBone::RightLowerArm, {0, 0.06f, 0}, upperArm},
        {HumanBone::LeftLowerArm, HumanBone::LeftHand, {0, 0.09f, -0.02f}, lowerArm},
    };
    EXPECT_EQ(Zones(figure).size(), 10u) << "head, chest, four leg and four arm bones, once only";
    for (const Case& c : cases) {
        const std::string name(engine::humanBoneName(c.bone));
        const engine::Object* bone = rig->bone(c.bone);
        // The box sits on a direct child of the bone, found by the bone's name in the rig plus a
        // fixed ending. Changing that ending breaks this lookup.
        const engine::Object* zone = bone->findChild(bone->name() + " Hit Zone");
        ASSERT_NE(zone, nullptr) << name;
        EXPECT_TRUE(zone->compareTag("PlayerTarget")) << name;
        const auto* box = zone->getComponent<engine::BoxCollider>();
        EXPECT_TRUE(box->isTrigger()) << name;
        EXPECT_EQ(box->center, c.centre) << name;
        EXPECT_EQ(box->size, c.size) << name;
        const glm::vec3 joint = Local(figure, bone->transform().position());
        const glm::vec3 centre = Local(figure, zone->transform().localToWorld() * glm::vec4(box->center, 1));
        // Unit vector from this joint towards the next one. Its length must be 1, or the dot
        // product below would not be a distance.
        const glm::vec3 along = c.next == HumanBone::Count ? glm::vec3(0, 1, 0)
                                                           : glm::normalize(Local(figure, rig->bone(c.next)->transform().position()) - joint);
        // The dot product measures how far the box's centre lies along the bone. The left lower
        // arm's centre is 0.09 along and 0.02 to the side; the sideways part adds nothing, so 0.09
        // is expected. A box turned the wrong way along its bone would give a negative value.
        EXPECT_NEAR(glm::dot(centre - joint, along), c.centre.y, 1e-4f) << name << " lies along its bone";
    }
    // The order counts as well as the number, since the entries are read by index: the right hand
    // first, then the player.
    ASSERT_EQ(zones->area.size(), 2u);
    EXPECT_EQ(zones->area[0].playerAreaType, PlayerAreaType::RightHand);
    EXPECT_EQ(zones->area[0].parent.get(), rig->bone(HumanBone::RightHand));
    EXPECT_EQ(zones->rightHand.get(), rig->bone(HumanBone::RightHand));
    EXPECT_EQ(zones->area[1].playerAreaType, PlayerAreaType::Player);
    EXPECT_EQ(zones->area[1].parent.get(), pivot) << "the hips bone's grandparent holds the figure";
    EXPECT_EQ(zones->_clothesController.get(), figure.getComponentInChildren<game::ClothesController>(true));
    // Pins the numbers behind the names, so inserting or renumbering a value does not go
    // unnoticed.
    EXPECT_EQ(static_cast<int>(PlayerAreaType::None), 0);
    EXPECT_EQ(static_cast<int>(PlayerAreaType::RightHand), 10);
    EXPECT_EQ(static_cast<int>(PlayerAreaType::Player), 20);
}

// A rig without a head or hands: the other bones get their boxes, and a second Init adds none.
TEST_F(BodyZonesTest, AMissingBoneCostsOnlyItsOwnBox) {
    auto skeleton = std::make_shared<engine::Skeleton>();
    // An empty parent name makes the hips the root of the skeleton.
    skeleton->addBone("Hips", "", engine::BonePose{glm::vec3(0, 1, 0)});
    skeleton->addBone("Chest", "Hips", engine::BonePose{glm::vec3(0, 0.3f, 0)});
    skeleton->mapHuman(HumanBone::Hips, "Hips");
    skeleton->mapHuman(HumanBone::Chest, "Chest");
    // The figure gets a holder above it because the player area hangs on the hips' grandparent:
    // hips, then Figure, then Holder.
    engine::Object* holder = engine.world().create("Holder", diver);
    engine::Object* figure = engine.world().create("Figure", holder);
    figure->addComponent<engine::Armature>()->build(skeleton);
    auto* animator = figure->addComponent<engine::Animator>();
    auto* zones = figure->addComponent<PlayersAreaComponent>();
    zones->Init(animator);
    zones->Init(animator);
    ASSERT_EQ(Zones(*figure).size(), 1u);
    EXPECT_EQ(Zones(*figure)[0]->parent()->name(), "Chest");
    // The handle of a bone that the rig lacks stays empty, so code that uses it has to check
    // first.
    EXPECT_FALSE(zones->head);
    ASSERT_EQ(zones->area.size(), 1u) << "no right hand to hold things";
    EXPECT_EQ(zones->area[0].playerAreaType, PlayerAreaType::Player);
    EXPECT_EQ(zones->area[0].parent.get(), holder);
}

} // namespace
