/*
 * Carries out a rival's shots, from the gun on its back to the catch. onStart must come first,
 * then SetHarpoon, which records the spear's resting pose, and only then a shot. onShootTarget
 * releases the spear, update flies it through MoveArrow, and on a strike the HitTarget routine
 * reels the fish in and takes it. Each shot ends in EndShooting, which puts the spear back and
 * sends NPCController searching again. _harpoonState decides whether update has anything to do.
 */
#include "game/rivals/NPCShooting.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Armature.h"
#include "engine/anim/RigBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/equipment/Equipment.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/flow/GameManager.h"
#include "game/rivals/NPCController.h"
#include "game/spearfishing/HarpoonLook.h"
#include "game/world/FishNPC.h"

#include <glm/geometric.hpp>

namespace game {

namespace {

engine::Armature* SkeletonOf(const engine::Animator* animator) {
    return animator ? animator->object().getComponent<engine::Armature>() : nullptr;
}

engine::Object* FirstChildOf(engine::Object* object) {
    return object && !object->children().empty() ? object->children().front() : nullptr;
}

} // namespace

// The controller's pass must already be set, since it is read here as the place for this rival's
// catches.
void NPCShooting::onStart() {
    if (!_animator) _animator = object().getComponentInChildren<engine::Animator>(true);
    _npcController = object().getComponent<NPCController>();
    if (const NPCController* rival = _npcController.get(); rival && rival->pass) fishCatch.TakeInto(rival->pass);
    CreateIK();
    engine::Object* resting = engine().world().create("PlayerEmptyTarget");
    emptyTarget = resting;
    // Between shots target points at this placeholder object rather than at a fish.
    target = emptyTarget;
    // The lambda captures nothing: all it passes on comes from the outcome itself.
    caught_ = fishCatch.Caught.subscribe([](const CatchOutcome& outcome) {
        GetFish.raise(outcome.catcher, outcome.fish, outcome.experience);
    });
}

// The placeholder and the line are created in the world, not under the rival, so they need
// removing here. The spear needs it only in flight, when it is detached from the gun.
void NPCShooting::onDestroy() {
    if (engine::Object* resting = emptyTarget.get()) engine().world().destroy(resting);
    if (engine::Object* line = lr.get()) engine().world().destroy(line);
    if (engine::Object* loose = arrow.get(); loose && loose->parent() != arrowParent.get()) engine().world().destroy(loose);
}

// Prepares the right arm's constraint without a target, because the gun does not exist yet;
// AttachHarpoon supplies the target and builds the rig. Layers already on the rig are replaced.
// Without a skeleton rigBuilder stays empty and AttachHarpoon does nothing.
void NPCShooting::CreateIK() {
    engine::Animator* animator = _animator.get();
    engine::Armature* skeleton = SkeletonOf(animator);
    if (!skeleton) return;
    engine::RigLayer layer;
    layer.name = kArmLayer;
    engine::TwoBoneConstraint arm;
    arm.root = skeleton->bone(engine::HumanBone::RightUpperArm);
    arm.middle = skeleton->bone(engine::HumanBone::RightLowerArm);
    arm.tip = skeleton->bone(engine::HumanBone::RightHand);
    layer.constraints.push_back(arm);
    auto* rig = animator->object().getComponent<engine::RigBuilder>();
    if (!rig) rig = animator->object().addComponent<engine::RigBuilder>();
    rig->layers = {layer};
    rigBuilder = rig;
}

void NPCShooting::SetHarpoon(const Item& pass) {
    engine::Armature* skeleton = SkeletonOf(_animator.get());
    engine::Object* spine = skeleton ? skeleton->bone(engine::HumanBone::Spine) : nullptr;
    engine::Object* gun = engine().templates().instantiate(harpoonPref, spine ? spine : &object());
    if (!gun) return;
    // Across the back, pointing up past the shoulder.
    gun->transform().setLocalPosition({0.12f, 0.05f, -0.2f});
    gun->transform().setLocalEulerAngles({-70, 0, 0});
    harpoon = gun;
    // Relies on the template's hierarchy: the gun's first child carries the spear, and that
    // child's own first child is the spear.
    arrowParent = FirstChildOf(gun);
    arrow = FirstChildOf(arrowParent.get());
    grip = gun->findChild("Grip");
    auto* effects = gun->getComponentInChildren<engine::render::ParticleSystem>(true);
    if (!effects && arrowParent) {
        effects = arrowParent->addComponent<engine::render::ParticleSystem>();
        effects->startColor = {0.85f, 0.95f, 1.0f, 0.7f};
        effects->gravity = {0, 1.5f, 0};
        effects->startSize = 0.06f;
        effects->startSpeed = 1.0f;
        effects->lifetime = 1.2f;
    }
    harpoonEffects = effects;
    // Needs grip and arrowParent, so it comes after both lookups.
    AttachHarpoon();
    if (engine::Object* spear = arrow.get()) {
        // EndShooting restores this pose, so it has to be read while the spear still rests in the
        // gun.
        arrowDefPos = spear->transform().localPosition();
        arrowDefRot = spear->transform().localEulerAngles();
    }
    if (pass) {
        gun->addComponent<Equipment>()->equipment = pass;
        pass->gO = gun;
        harpoonPass = pass;
    }
    // Turns the factor into a range: 0 counts as 1 and gives 100, 1.5 gives 150. A second call
    // would multiply the range again, so the gun is set once.
    shootingLength = (shootingLength > 0 ? shootingLength : 1.0f) * shootingLength0;
}

void NPCShooting::AttachHarpoon() {
    engine::RigBuilder* rig = rigBuilder.get();
    if (!rig || rig->layers.empty()) return;
    engine::RigLayer& layer = rig->layers.front();
    // A gun without a "Grip" child has the hand follow the spear's holder instead.
    for (engine::TwoBoneConstraint& constraint : layer.constraints) constraint.target = grip ? grip : arrowParent;
    layer.active = true;
    rig->build();
}

void NPCShooting::onShootTarget(engine::Handle<engine::Object> _target) {
    target = std::move(_target);
    isHitFish = true;
    StartShoot();
}

void NPCShooting::StartShoot() {
    if (auto* sound = snd_shoot.get(); sound && !sound->isPlaying()) sound->play();
    if (auto* effects = harpoonEffects.get()) effects->emit(muzzleParticles);
    const engine::Object* aimed = target.get();
    if (engine::Object* spear = arrow.get()) {
        // Detached so that the rival's own movement no longer carries the spear along.
        spear->setParent(nullptr, true);
        if (aimed) spear->transform().lookAt(aimed->transform().position());
    }
    if (aimed) {
        const glm::vec3 to = aimed->transform().position() - transform().position();
        // Skips the turn when fish and rival are within 0.0001 units, where no direction can be
        // derived.
        if (glm::dot(to, to) > 1e-8f) transform().lookAt(aimed->transform().position());
    }
    DrawLine();
    _harpoonState = HarpoonState::MoveArrow;
}

void NPCShooting::DrawLine() {
    const engine::Object* from = grip ? grip.get() : arrowParent.get();
    // Keeps a rival to one line at a time.
    if (engine::Object* old = lr.get()) engine().world().destroy(old);
    lr = HarpoonLook::CreateLine(engine().world(), from ? from->transform().position() : transform().position());
}

void NPCShooting::update() {
    if (NPCController::GamePaused()) return;
    if (_harpoonState == HarpoonState::MoveArrow || _harpoonState == HarpoonState::HitFish) MoveArrow();
}

// Runs in both active states: in MoveArrow it flies the spear, in HitFish it only watches for a
// lost fish and redraws the line.
void NPCShooting::MoveArrow() {
    const engine::Object* aimed = target.get();
    if (!aimed || aimed->destroyPending()) {
        // Someone else took the fish: the shot ends now, and a reel-in under way with it.
        stopRoutine(hitRoutine_);
        EndShooting();
        return;
    }
    engine::Object* spear = arrow.get();
    if (_harpoonState == HarpoonState::MoveArrow && spear) {
        // Aiming anew each frame is what makes the spear home in on a moving fish.
        spear->transform().lookAt(aimed->transform().position());
        // At the default speed a frame of 0.02 seconds moves the spear 10 units.
        const float step = arrowSpeed * static_cast<float>(engine().clock().deltaTime());
        spear->transform().setPosition(spear->transform().position() + spear->transform().forward() * step);
        const float fromRival = glm::distance(spear->transform().position(), transform().position());
        const float toFish = glm::distance(spear->transform().position(), aimed->transform().position());
        // Running out of range ends the flight just as a strike does. onShootTarget always sets
        // isHitFish, so both lead to HitFish and the fish is caught either way.
        if (fromRival > shootingLength || toFish < hitRange) {
            if (isHitFish) SetHarpoonState(HarpoonState::HitFish);
            else SetHarpoonState(HarpoonState::EndShooting);
        }
    }
    auto* line = lr ? lr->getComponent<engine::render::LineRenderer>() : nullptr;
    const engine::Object* from = grip ? grip.get() : arrowParent.get();
    // Both ends are read afresh, so the line stays attached while rival and spear move.
    if (line && from && spear) line->points = {from->transform().position(), spear->transform().position()};
}

void NPCShooting::SetHarpoonState(HarpoonState harpoonState) {
    _harpoonState = harpoonState;
    // MoveArrow asks for HitFish only while in the MoveArrow state, so a shot starts one routine.
    // Its handle is kept so that a lost fish can stop it.
    if (harpoonState == HarpoonState::EndShooting) EndShooting();
    else if (harpoonState == HarpoonState::HitFish) hitRoutine_ = startRoutine(HitTarget(target));
}

// With the default times the rival is back on the hunt three seconds after the strike.
engine::Routine NPCShooting::HitTarget(engine::Handle<engine::Object> struck) {
    engine::Object* fishObject = struck.get();
    engine::Handle<FishNPC> fish = fishObject ? fishObject->getComponentInParent<FishNPC>() : nullptr;
    HarpoonLook::Strike strike;
    if (fishObject) strike = HarpoonLook::StrikeFish(*fishObject, reelSeconds);
    co_await engine::seconds(reelSeconds);
    // Without a rival's item to take it into there is no catch (never the player's pocket).
    if (FishNPC* caught = fish.get(); caught && fishCatch.ForRival()) {
        fishCatch.Take(*caught);
        strike.Restore();
    }
    co_await engine::seconds(afterCatchSeconds);
    hitRoutine_ = {};
    _harpoonState = HarpoonState::EndShooting;
    EndShooting();
}

void NPCShooting::EndShooting() {
    if (engine::Object* spear = arrow.get()) {
        spear->setParent(arrowParent.get(), false);
        spear->transform().setLocalPosition(arrowDefPos);
        spear->transform().setLocalEulerAngles(arrowDefRot);
    }
    target = emptyTarget;
    if (engine::Object* line = lr.get()) engine().world().destroy(line);
    lr.reset();
    _harpoonState = HarpoonState::ReadyToShoot;
    if (NPCController* rival = _npcController.get()) {
        // Must precede SetStatus, which would otherwise keep the old fish as target. For a rival
        // marked dead SetStatus returns at once, so its hunt ends here.
        rival->target.reset();
        rival->SetStatus(NPCStatus::FindTarget);
    }
}

} // namespace game
