/*
 * Places hit boxes on a humanoid rig from a fixed table and records the bones they sit on. Init
 * makes a child object under each table bone the rig has, turns it toward the next joint and gives
 * it a tag and a trigger collider. It then fills the attachment list from the right hand and the
 * object two levels above the hips. The guard flag is set only once a rig is found, so a call that
 * fails for want of one can be repeated. Switching the visible model goes through the clothes
 * controller that Init looks up.
 */
#include "game/player/PlayersAreaComponent.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Armature.h"
#include "engine/anim/HumanBone.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/player/ClothesController.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace game {

namespace {

using engine::HumanBone;
using Field = engine::Handle<engine::Object> PlayersAreaComponent::*;

// A hit zone: its box in the space of a bone laid along the bone (y from the joint toward
// the next one, up for the head and chest).
struct Zone {
    HumanBone bone;
    // Count stands for no next joint; the box then keeps the bone's own axes.
    HumanBone next;
    // A pointer to member, so one loop can fill the differently named handles.
    Field field;
    glm::vec3 centre, size;
};

constexpr glm::vec3 kLegCentre{0, 0.26f, 0}, kLegSize{0.14f, 0.5f, 0.14f};
constexpr glm::vec3 kUpperArmCentre{0, 0.06f, 0}, kUpperArmSize{0.1f, 0.25f, 0.1f};
constexpr glm::vec3 kLowerArmCentre{0, 0.09f, -0.02f}, kLowerArmSize{0.1f, 0.27f, 0.1f};

const std::array<Zone, 10> kZones{{
    {HumanBone::Head, HumanBone::Count, &PlayersAreaComponent::head, {0, 0.05f, 0.05f}, {0.18f, 0.23f, 0.22f}},
    {HumanBone::Chest, HumanBone::Count, &PlayersAreaComponent::chest, {0, 0.055f, 0.01f}, {0.33f, 0.62f, 0.15f}},
    {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, &PlayersAreaComponent::rightUpperLeg, kLegCentre, kLegSize},
    {HumanBone::RightLowerLeg, HumanBone::RightFoot, &PlayersAreaComponent::rightLowerLeg, kLegCentre, kLegSize},
    {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, &PlayersAreaComponent::leftUpperLeg, kLegCentre, kLegSize},
    {HumanBone::LeftLowerLeg, HumanBone::LeftFoot, &PlayersAreaComponent::leftLowerLeg, kLegCentre, kLegSize},
    {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, &PlayersAreaComponent::leftUpperArm, kUpperArmCentre, kUpperArmSize},
    {HumanBone::LeftLowerArm, HumanBone::LeftHand, &PlayersAreaComponent::leftLowerArm, kLowerArmCentre, kLowerArmSize},
    {HumanBone::RightUpperArm, HumanBone::RightLowerArm, &PlayersAreaComponent::rightUpperArm, kUpperArmCentre, kUpperArmSize},
    {HumanBone::RightLowerArm, HumanBone::RightHand, &PlayersAreaComponent::rightLowerArm, kLowerArmCentre, kLowerArmSize},
}};

// The turn from a bone's own y to the way it points: toward its next joint.
glm::quat AlongBone(const engine::Object* next) {
    const glm::vec3 up(0, 1, 0);
    // A next joint lying on its parent gives no direction, and normalizing a zero vector would
    // yield NaN.
    if (!next || glm::length(next->transform().localPosition()) < 1e-5f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 dir = glm::normalize(next->transform().localPosition());
    // Parallel vectors have a zero cross product, which cannot serve as an axis; pointing straight
    // up needs no turn anyway.
    if (glm::length(glm::cross(up, dir)) < 1e-5f && dir.y > 0) return glm::quat(1, 0, 0, 0);
    // Pointing straight down has no usable cross product either, so a half turn about x stands in.
    if (glm::dot(up, dir) < -0.9999f) return glm::angleAxis(glm::radians(180.0f), glm::vec3(1, 0, 0));
    // The clamp keeps a rounded dot product just above 1 from making acos return NaN. For a joint
    // along +x the dot is 0 and the cross is (0, 0, -1): 90 degrees about -z, which carries y onto
    // x.
    return glm::angleAxis(std::acos(std::clamp(glm::dot(up, dir), -1.0f, 1.0f)), glm::normalize(glm::cross(up, dir)));
}

} // namespace

void PlayersAreaComponent::Init(engine::Animator* animator) {
    if (isInit_ || !animator) return;
    const auto* rig = animator->object().getComponent<engine::Armature>();
    if (!rig) {
        engine::Log::warning(object().path() + ": the animator has no skeleton to mark hit zones on");
        return;
    }
    // Set before the loop, so a rig with some bones missing still counts as done and a second call
    // cannot add duplicate boxes.
    isInit_ = true;
    _clothesController = object().getComponentInChildren<ClothesController>(true);
    for (const Zone& zone : kZones) {
        engine::Object* bone = rig->bone(zone.bone);
        if (!bone) {
            engine::Log::warning(object().path() + ": no " + std::string(engine::humanBoneName(zone.bone)) + " bone, so no hit zone there");
            continue;
        }
        this->*zone.field = bone;
        // As a child of the bone, the box follows the animated pose with no update of its own.
        engine::Object* box = object().world().create(bone->name() + " Hit Zone", bone);
        box->transform().setLocalRotation(AlongBone(zone.next == HumanBone::Count ? nullptr : rig->bone(zone.next)));
        box->setTag(std::string(kTargetTag));
        auto* collider = box->addComponent<engine::BoxCollider>(zone.centre, zone.size);
        collider->setTrigger(true);
        // Found by the spears' casts alone: the figure's own capsule, or anything else it
        // touches, has no business with it.
        collider->excludeLayers = engine::PhysicsLayers::kAll;
    }
    area.clear();
    if (engine::Object* hand = rig->bone(HumanBone::RightHand)) {
        rightHand = hand;
        area.push_back({PlayerAreaType::RightHand, hand});
    } else {
        engine::Log::warning(object().path() + ": no right hand bone to hold things");
    }
    const engine::Object* hips = rig->bone(HumanBone::Hips);
    // Each parent is checked before the next step up, so a hips bone too near the root ends in the
    // warning below.
    engine::Object* holder = hips && hips->parent() ? hips->parent()->parent() : nullptr;
    if (holder) area.push_back({PlayerAreaType::Player, holder});
    else engine::Log::warning(object().path() + ": no holder above the hips bone");
}

void PlayersAreaComponent::TurnOnPersonModel(bool enable) {
    // Does nothing until Init has found a clothes controller.
    if (ClothesController* clothes = _clothesController.get()) clothes->TurnOnPersonModel(enable);
}

} // namespace game
