/*
 * Builds the diver's animation clips in code, from poses given as Euler angles per bone, and wires
 * them into two state machines. Key and HipsAt add keys to a clip through Curves, the clip
 * functions string those keys into movements, and Boat and Swim connect the clips with parameters
 * and transitions. Clips that follow each other without a blend must agree in their end and start
 * poses. Each controller is built once and then shared as const.
 */
#include "game/player/DiverAnimations.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"
#include "game/player/DiveOffBoat.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

namespace game {

namespace {

using engine::AnimationClip;
using engine::AnimatorController;

// The rest pose's hips, where the position keys start from.
const glm::vec3 kHipsRest{0, 1.0f, 0};

glm::quat Euler(float x, float y, float z) { return engine::Transform::fromEuler({x, y, z}); }

// One pose: bone name and local rotation in Euler degrees.
using Pose = std::initializer_list<std::pair<const char*, glm::vec3>>;

// Finds the bone's curves or adds empty ones, so repeated calls for one bone extend the same
// curves. Use the reference at once, as adding another bone may move the entries.
AnimationClip::BoneCurves& Curves(AnimationClip& clip, const std::string& bone) {
    for (auto& curves : clip.bones) {
        if (curves.bone == bone) return curves;
    }
    clip.bones.push_back({bone, {}, {}, {}});
    return clip.bones.back();
}

// Only the bones named in the pose get a key at this time. A bone left out keeps running between
// its own earlier and later keys.
void Key(AnimationClip& clip, float time, Pose pose) {
    for (const auto& [bone, euler] : pose) Curves(clip, bone).rotation.add(time, Euler(euler.x, euler.y, euler.z));
}

// The offset is counted from the rest height, so a y of -1.6 is stored as 1.0 - 1.6 = -0.6.
void HipsAt(AnimationClip& clip, float time, glm::vec3 offset) { Curves(clip, "Hips").position.add(time, kHipsRest + offset); }

// Sitting on the deck: knees up, heels down and toes raised so the fins stand clear of the
// deck in front, hands on the knees, a slight stoop.
const Pose kSeatedPose = {
    {"Hips", {0, 0, 0}},
    {"Spine", {8, 0, 0}},
    {"Chest", {4, 0, 0}},
    {"Neck", {-6, 0, 0}},
    {"LeftUpperLeg", {-125, 0, -6}},
    {"RightUpperLeg", {-125, 0, 6}},
    {"LeftLowerLeg", {118, 0, 0}},
    {"RightLowerLeg", {118, 0, 0}},
    {"LeftFoot", {-30, 0, 0}},
    {"RightFoot", {-30, 0, 0}},
    {"LeftUpperArm", {0, -35, 68}},
    {"RightUpperArm", {0, 35, -68}},
    {"LeftLowerArm", {0, 40, 0}},
    {"RightLowerArm", {0, -40, 0}},
};

std::shared_ptr<AnimationClip> SeatedClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Seated";
    clip->length = 3.0f;
    Key(*clip, 0, kSeatedPose);
    Key(*clip, 3.0f, kSeatedPose);
    // Breathing.
    Key(*clip, 0, {{"Chest", {4, 0, 0}}});
    // This is the only chest key that adds movement: the chest straightens from 4 degrees to 0 and
    // is back at 4 by the end, where the clip meets its own start.
    Key(*clip, 1.5f, {{"Chest", {0, 0, 0}}});
    Key(*clip, 3.0f, {{"Chest", {4, 0, 0}}});
    HipsAt(*clip, 0, {0, 0, 0});
    return clip;
}

// Stand, crouch, leap head first to starboard, into the water arms ahead.
std::shared_ptr<AnimationClip> DiveClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Dive";
    clip->length = 2.2f;
    clip->loop = false;
    // The dive opens in the seated pose, so the blend from the seated state does not make the body
    // jump.
    Key(*clip, 0, kSeatedPose);
    HipsAt(*clip, 0, {0, 0, 0});
    const Pose standing = {
        {"Hips", {0, 70, 0}},
        {"Spine", {0, 0, 0}},
        {"Chest", {0, 0, 0}},
        {"Neck", {0, 0, 0}},
        {"LeftUpperLeg", {0, 0, 0}},
        {"RightUpperLeg", {0, 0, 0}},
        {"LeftLowerLeg", {0, 0, 0}},
        {"RightLowerLeg", {0, 0, 0}},
        {"LeftUpperArm", {0, 0, 80}},
        {"RightUpperArm", {0, 0, -80}},
        {"LeftLowerArm", {0, 0, 0}},
        {"RightLowerArm", {0, 0, 0}},
    };
    // The feet have no key here or at 1.1, so they turn gradually from -30 at the start to 80 at
    // 1.5.
    Key(*clip, 0.7f, standing);
    HipsAt(*clip, 0.7f, {0, 0.25f, 0});
    Key(*clip, 1.1f, {
                         {"Hips", {0, 90, 0}},
                         {"Spine", {25, 0, 0}},
                         {"Chest", {15, 0, 0}},
                         {"LeftUpperLeg", {-55, 0, 0}},
                         {"RightUpperLeg", {-55, 0, 0}},
                         {"LeftLowerLeg", {80, 0, 0}},
                         {"RightLowerLeg", {80, 0, 0}},
                         {"LeftUpperArm", {0, 50, 55}},
                         {"RightUpperArm", {0, -50, -55}},
                     });
    // The hips sink from 0.25 to 0.05 above rest while the knees bend, which gives the crouch
    // before the leap.
    HipsAt(*clip, 1.1f, {0.2f, 0.05f, 0});
    const Pose streamlined = {
        {"Hips", {80, 90, 0}},
        {"Spine", {0, 0, 0}},
        {"Chest", {0, 0, 0}},
        {"Neck", {-20, 0, 0}},
        {"LeftUpperLeg", {0, 0, 0}},
        {"RightUpperLeg", {0, 0, 0}},
        {"LeftLowerLeg", {0, 0, 0}},
        {"RightLowerLeg", {0, 0, 0}},
        {"LeftFoot", {80, 0, 0}},
        {"RightFoot", {80, 0, 0}},
        {"LeftUpperArm", {0, 0, -80}},
        {"RightUpperArm", {0, 0, 80}},
    };
    Key(*clip, 1.5f, streamlined);
    HipsAt(*clip, 1.5f, {1.3f, 0.65f, 0});
    // Only the hips are keyed after 1.5, so the body keeps its streamlined shape while it tips
    // from 80 to 150 degrees and drops from 0.65 above rest to 1.6 below it.
    Key(*clip, 2.2f, {{"Hips", {150, 90, 0}}});
    HipsAt(*clip, 2.2f, {2.3f, -1.6f, 0});
    return clip;
}

// Holds the last pose of the dive. The values must match the end of DiveClip, because the
// transition between them has no blend and a difference would show as a jump. The bones not listed
// ended the dive at zero rotation.
std::shared_ptr<AnimationClip> FinishedClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "FinishedDiving";
    clip->length = 1.0f;
    Key(*clip, 0, {{"Hips", {150, 90, 0}}, {"LeftFoot", {80, 0, 0}}, {"RightFoot", {80, 0, 0}},
                   {"LeftUpperArm", {0, 0, -80}}, {"RightUpperArm", {0, 0, 80}}, {"Neck", {-20, 0, 0}}});
    HipsAt(*clip, 0, {2.3f, -1.6f, 0});
    return clip;
}

// Alternate kicks from the hips with the knees following, fins pointed, arms ahead.
std::shared_ptr<AnimationClip> SwimClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Swim";
    clip->length = 1.2f;
    constexpr int kSteps = 8;
    // Nine keys cover eight steps of 0.15 s. The last one is a full turn of the sine after the
    // first, so the end pose equals the start pose and the kick repeats without a seam.
    for (int i = 0; i <= kSteps; ++i) {
        const float t = clip->length * static_cast<float>(i) / kSteps;
        const float phase = 6.2831853f * static_cast<float>(i) / kSteps;
        // The legs mirror each other: at step 2 the phase is a quarter turn, so the left thigh is
        // at 16 degrees and the right at -16.
        const float kick = 16.0f * std::sin(phase);
        // The knee follows the thigh by 1.2 radians, about 0.23 s of the 1.2 s cycle. It swings
        // between 4 and 32 degrees, so it stays bent the same way throughout.
        const float knee = 18.0f + 14.0f * std::sin(phase - 1.2f);
        // Subtracting the same sine puts the right knee half a cycle behind the left.
        const float knee2 = 18.0f - 14.0f * std::sin(phase - 1.2f);
        Key(*clip, t, {
                          {"LeftUpperLeg", {kick, 0, -3}},
                          {"RightUpperLeg", {-kick, 0, 3}},
                          {"LeftLowerLeg", {knee, 0, 0}},
                          {"RightLowerLeg", {knee2, 0, 0}},
                          {"LeftFoot", {85, 0, 0}},
                          {"RightFoot", {85, 0, 0}},
                          {"Chest", {0, 0, 2.5f * std::sin(phase)}},
                          {"Neck", {-38, 0, 0}},
                          {"LeftUpperArm", {0, 18, -92}},
                          {"RightUpperArm", {0, -18, 92}},
                          {"LeftLowerArm", {0, 0, -8}},
                          {"RightLowerArm", {0, 0, 8}},
                      });
    }
    return clip;
}

// Drowned: limp, head dropped, arms and fins hanging, drifting slowly.
std::shared_ptr<AnimationClip> DrownedClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Drowned";
    clip->length = 4.0f;
    for (int i = 0; i <= 2; ++i) {
        const float t = 2.0f * static_cast<float>(i);
        // The sway runs -6, 6, -6 over the keys at 0, 2 and 4 s, so the clip ends where it began.
        // The left thigh goes -26, -14, -26 while the right goes -8, -20, -8.
        const float sway = i == 1 ? 6.0f : -6.0f;
        Key(*clip, t, {
                          {"Spine", {12, 0, sway * 0.5f}},
                          {"Chest", {8, 0, 0}},
                          {"Neck", {35, 0, sway}},
                          {"LeftUpperLeg", {-20 + sway, 0, -6}},
                          {"RightUpperLeg", {-14 - sway, 0, 6}},
                          {"LeftLowerLeg", {35, 0, 0}},
                          {"RightLowerLeg", {28, 0, 0}},
                          {"LeftFoot", {40, 0, 0}},
                          {"RightFoot", {40, 0, 0}},
                          {"LeftUpperArm", {-55 + sway, 10, -20}},
                          {"RightUpperArm", {-55 - sway, -10, 20}},
                          {"LeftLowerArm", {0, 25, 0}},
                          {"RightLowerArm", {0, -25, 0}},
                      });
    }
    return clip;
}

} // namespace

std::shared_ptr<const AnimatorController> DiverAnimations::Boat() {
    // The static is filled on the first call, and later calls return the same controller. Divers
    // therefore share it, and what differs between them cannot be stored here.
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Diver on the boat";
        c->addParameter(kStartTrigger, engine::ParameterType::Trigger);
        c->addParameter(kShouldDive, engine::ParameterType::Bool);
        c->addParameter(DiveOffBoat::kShouldDive, engine::ParameterType::Bool);
        c->addState(kSeated, SeatedClip());
        c->addState(kDive, DiveClip());
        c->addState(kFinishedDiving, FinishedClip());
        // From every state, the seated one too, so the trigger is spent at once and cannot
        // linger to cut a later dive short.
        for (const char* from : {kSeated, kDive, kFinishedDiving}) {
            auto& reseat = c->addTransition(from, kSeated);
            reseat.conditions.push_back({kStartTrigger, AnimatorController::Test::If});
            reseat.duration = 0.0f;
        }
        // Each flag gets a transition of its own, so either one alone starts the dive. The second
        // is the one DiveOffBoat sets.
        for (const char* flag : {kShouldDive, DiveOffBoat::kShouldDive}) {
            auto& dive = c->addTransition(kSeated, kDive);
            dive.conditions.push_back({flag, AnimatorController::Test::If});
            dive.duration = 0.2f;
        }
        auto& finished = c->addTransition(kDive, kFinishedDiving);
        // This transition has no condition: it is taken when the dive clip has played to its end,
        // and without a blend, since the next clip starts in the same pose.
        finished.hasExitTime = true;
        finished.exitTime = 1.0f;
        finished.duration = 0.0f;
        return c;
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> DiverAnimations::Swim() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Diver swimming";
        c->addParameter(kDeath, engine::ParameterType::Bool);
        c->addState(kSwim, SwimClip());
        c->addState(kDrowned, DrownedClip());
        // One flag drives both directions: setting it lets the body go limp over 0.6 s, and
        // clearing it returns to swimming at once.
        auto& drown = c->addTransition(kSwim, kDrowned);
        drown.conditions.push_back({kDeath, AnimatorController::Test::If});
        drown.duration = 0.6f;
        auto& revive = c->addTransition(kDrowned, kSwim);
        revive.conditions.push_back({kDeath, AnimatorController::Test::IfNot});
        revive.duration = 0.0f;
        return c;
    }();
    return controller;
}

} // namespace game
