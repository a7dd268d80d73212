/*
 * Builds the speargun's animation clips and state graph in code and fits a model with the
 * components that play them. Each clip keys the floats of SpeargunPose by name, and Rig binds the
 * same names to the pose on the model, so the animator writes its curves straight into it. Both
 * sides walk kFields, which keeps the keyed and the bound fields the same. One controller is built
 * on first use and shared by every rigged model.
 */
#include "game/spearfishing/SpeargunAnimations.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "game/spearfishing/SpeargunAnimator.h"
#include "game/spearfishing/SpeargunPose.h"

#include <initializer_list>
#include <map>
#include <string>

namespace game {

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using States = SpeargunAnimator::SpeargunStates;
using Keys = std::initializer_list<engine::Keyframe<float>>;

// States and most parameters take their names from here, so the trigger Shoot and the state Shoot
// share one string.
const char* Name(States s) { return SpeargunStatesName(s); }

struct PoseField {
    const char* name;
    float SpeargunPose::*member;
};
// A new pose field has to be entered here as well; otherwise Clip leaves its curve out and Rig
// binds no setter for it.
constexpr PoseField kFields[] = {{SpeargunPose::kKick, &SpeargunPose::kick}, {SpeargunPose::kPitch, &SpeargunPose::pitch},
                                 {SpeargunPose::kRoll, &SpeargunPose::roll}, {SpeargunPose::kDrop, &SpeargunPose::drop},
                                 {SpeargunPose::kSway, &SpeargunPose::sway}, {SpeargunPose::kPull, &SpeargunPose::pull}};

// A clip that keys every pose field: the ones not given rest at 0, so no state inherits a
// pose another one left behind.
std::shared_ptr<const AnimationClip> Clip(const char* name, float length, bool loop, const std::map<std::string, Keys>& curves) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = loop;
    for (const PoseField& field : kFields) {
        // The lookup goes from field to curve, so a curve under a name not in kFields is dropped
        // without notice.
        const auto given = curves.find(field.name);
        clip->fields.push_back({field.name, given != curves.end() ? engine::FloatCurve(given->second) : engine::FloatCurve{{0.0f, 0.0f}}});
    }
    return clip;
}

std::shared_ptr<const AnimationClip> IdleClip() {
    // First and last keys are equal, so the loop closes without a jump.
    return Clip("Speargun Idle", 3.0f, true,
                {{SpeargunPose::kPitch, {{0, 0}, {1.5f, 1.2f}, {3, 0}}}, {SpeargunPose::kSway, {{0, 0}, {1.5f, 0.01f}, {3, 0}}}});
}

// A hard kick back and up at the release, settling over a third of a second.
std::shared_ptr<const AnimationClip> ShootClip() {
    // Kick, pitch and roll peak in turn at 0.04, 0.05 and 0.06 s, and all end at 0, the pose in
    // which idle begins.
    return Clip("Speargun Shoot", 0.45f, false,
                {{SpeargunPose::kKick, {{0, 0}, {0.04f, 0.16f}, {0.18f, 0.05f}, {0.45f, 0}}},
                 {SpeargunPose::kPitch, {{0, 0}, {0.05f, 14}, {0.2f, 4}, {0.45f, 0}}},
                 {SpeargunPose::kRoll, {{0, 0}, {0.06f, -5}, {0.45f, 0}}}});
}

// The diver tips the gun down, draws the bands back and lets the gun come up loaded.
std::shared_ptr<const AnimationClip> ReloadClip() {
    // The gun is held down from 0.3 to 1.2 s, and the bands are drawn and released inside that
    // span, between 0.35 and 1.2 s. The length is fixed at 1.5 s and does not follow the
    // speargun's reloadingTime.
    return Clip("Speargun Reload", 1.5f, false,
                {{SpeargunPose::kPitch, {{0, 0}, {0.3f, -22}, {1.2f, -22}, {1.5f, 0}}},
                 {SpeargunPose::kKick, {{0, 0}, {0.3f, 0.08f}, {1.2f, 0.08f}, {1.5f, 0}}},
                 {SpeargunPose::kRoll, {{0, 0}, {0.3f, 12}, {1.2f, 12}, {1.5f, 0}}},
                 {SpeargunPose::kPull, {{0, 0}, {0.35f, 0}, {1.05f, 1}, {1.2f, 0}}}});
}

std::shared_ptr<const AnimationClip> SwimClip() {
    // Sway and roll swing to both sides at 0.3 and 0.9 s, while pitch peaks halfway between them,
    // at 0.6 s.
    return Clip("Speargun Swim", 1.2f, true,
                {{SpeargunPose::kSway, {{0, 0}, {0.3f, 0.04f}, {0.9f, -0.04f}, {1.2f, 0}}},
                 {SpeargunPose::kRoll, {{0, 0}, {0.3f, 6}, {0.9f, -6}, {1.2f, 0}}},
                 {SpeargunPose::kPitch, {{0, 0}, {0.6f, 3}, {1.2f, 0}}}});
}

// The hand lets go: the gun sinks and turns over, and stays there.
std::shared_ptr<const AnimationClip> DeathClip() {
    // The last keys are not 0 and the clip does not loop, so the sunken pose holds until the state
    // is left.
    return Clip("Speargun Death", 1.2f, false,
                {{SpeargunPose::kDrop, {{0, 0}, {1.2f, 0.45f}}},
                 {SpeargunPose::kPitch, {{0, 0}, {1.2f, -55}}},
                 {SpeargunPose::kRoll, {{0, 0}, {1.2f, 70}}}});
}

void When(AnimatorController::Transition& t, const char* parameter, bool set) {
    t.conditions.push_back({parameter, set ? AnimatorController::Test::If : AnimatorController::Test::IfNot});
}

} // namespace

std::shared_ptr<const engine::AnimatorController> SpeargunAnimations::Controller() {
    // Built on the first call only; later calls hand out the same object, which is const because
    // all models share it.
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Speargun";
        c->addParameter(Name(States::Shoot), engine::ParameterType::Trigger);
        c->addParameter(Name(States::Reload), engine::ParameterType::Trigger);
        // Death needs two parameters: this trigger starts it once from any state, and the Death
        // flag, once cleared, lets the gun leave it.
        c->addParameter("onDeath", engine::ParameterType::Trigger);
        c->addParameter(Name(States::Swim), engine::ParameterType::Bool);
        c->addParameter(Name(States::Death), engine::ParameterType::Bool);
        c->addState(Name(States::Idle), IdleClip());
        c->addState(Name(States::Shoot), ShootClip());
        c->addState(Name(States::Reload), ReloadClip());
        c->addState(Name(States::Swim), SwimClip());
        c->addState(Name(States::Death), DeathClip());

        // An empty "from" is any state: a shot or a reload cuts whatever plays short.
        auto& shoot = c->addTransition("", Name(States::Shoot));
        When(shoot, Name(States::Shoot), true);
        // No blend: the kick peaks after 0.04 s, and a blend of 0.1 s would swallow most of it.
        shoot.duration = 0.0f;
        auto& reload = c->addTransition("", Name(States::Reload));
        When(reload, Name(States::Reload), true);
        reload.duration = 0.1f;
        auto& die = c->addTransition("", Name(States::Death));
        When(die, "onDeath", true);
        die.duration = 0.2f;
        for (States done : {States::Shoot, States::Reload}) {
            auto& back = c->addTransition(Name(done), Name(States::Idle));
            // These transitions carry no condition; the exit time alone brings the gun back to
            // idle after a shot or a reload.
            back.hasExitTime = true;
            back.duration = 0.1f;
        }
        // Swim is entered from Idle only, so a shot fired while swimming returns by way of Idle
        // and then goes on to Swim.
        auto& swim = c->addTransition(Name(States::Idle), Name(States::Swim));
        When(swim, Name(States::Swim), true);
        auto& still = c->addTransition(Name(States::Swim), Name(States::Idle));
        When(still, Name(States::Swim), false);
        auto& revive = c->addTransition(Name(States::Death), Name(States::Idle));
        // The flag has to be set together with the onDeath trigger; if it is clear, this condition
        // already holds on entering Death.
        When(revive, Name(States::Death), false);
        revive.duration = 0.3f;
        return c;
    }();
    return controller;
}

// Meant to run once per model, since every call adds a new set of components.
void SpeargunAnimations::Rig(engine::Object& model, const std::vector<engine::Object*>& parts, const std::vector<engine::Object*>& bands) {
    // Added first because the setters below capture this pointer; pose and animator belong to the
    // same model.
    auto* pose = model.addComponent<SpeargunPose>();
    for (engine::Object* part : parts) pose->AddPart(*part);
    for (engine::Object* band : bands) pose->AddBand(*band);
    auto* animator = model.addComponent<engine::Animator>();
    for (const PoseField& field : kFields) {
        // The member pointer is copied into the setter, so each binding writes its own field of
        // the pose.
        animator->fields.bind(field.name, *pose, [pose, member = field.member](float value) { pose->*member = value; });
    }
    animator->setController(Controller());
    // Added last, when the animator beside it already has its fields and controller.
    model.addComponent<SpeargunAnimator>();
}

} // namespace game
