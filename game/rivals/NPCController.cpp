/*
 * Runs a rival as a small state machine. Init arms it and starts the dive routine, which ends by
 * asking for FindTarget. From there SetStatus picks a fish, update swims towards it frame by
 * frame, and TargetReached hands it to NPCShooting. When the shot is over, NPCShooting clears the
 * target and asks for FindTarget again, which closes the loop.
 */
#include "game/rivals/NPCController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/CharacterMover.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentNode.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/equipment/LoaderEquipment.h"
#include "game/flow/GameManager.h"
#include "game/player/DiverAnimations.h"
#include "game/rivals/NPCShooting.h"
#include "game/rivals/RivalSteering.h"
#include "game/spearfishing/Shooting.h"
#include "game/world/FishNPC.h"
#include "game/world/FishSpawner.h"

#include <limits>

namespace game {

namespace {

// Null when the player follows no fish. FindTarget compares it only with an existing FishNPC, so
// null rules nothing out.
const FishNPC* FollowedByPlayer() {
    const GameManager* manager = GameManager::Instance();
    const Shooting* speargun = manager ? manager->Shooting.get() : nullptr;
    return speargun ? speargun->fishFollowTarget.get() : nullptr;
}

} // namespace

// The order matters: onStart reads pass to know where catches go, and it builds the arm rig that
// SetSpearGun then attaches to the gun. update does nothing until isInit is set at the end.
void NPCController::Init(Item passport1) {
    pass = std::move(passport1);
    if (!character) character = object().getComponent<engine::CharacterMover>();
    if (!animator) animator = object().getComponentInChildren<engine::Animator>();
    if (!_shooting) _shooting = object().getComponent<NPCShooting>();
    if (NPCShooting* shooting = _shooting.get()) shooting->onStart();
    startRoutine(StartDive());
    SetSpearGun();
    isInit = true;
}

void NPCController::SetSpearGun() {
    EquipmentSystem* equipment = EquipmentSystem::Instance();
    // If a piece is missing the rival simply gets no gun: SetHarpoon is not called, and
    // shootingLength keeps its initial factor.
    if (!equipment || !equipment->equipmentControllerExt || !equipment->loaderEquipment || !pass) return;
    const auto descriptor = equipment->equipmentControllerExt->GetEquipmentByType(EquipmentType::Speargun1);
    if (!descriptor) return;
    const auto node = pass->virtualGO.lock();
    current_equipment = equipment->loaderEquipment->CreateEquipment(*descriptor, false, node.get(), true);
    if (NPCShooting* shooting = _shooting.get()) shooting->SetHarpoon(current_equipment);
}

bool NPCController::GamePaused() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->isPaused;
}

bool NPCController::IsDisabled() const { return isInit && pass && pass->eqSer.isDead; }

// Listeners hear of a status before its work is done. A successful search therefore raises
// FindTarget and then, from the nested call, GotoTarget. If no fish is free, the status stays
// FindTarget and update tries again later.
void NPCController::SetStatus(NPCStatus status) {
    if (IsDisabled()) return;
    npcStatus = status;
    npcStatusChanged.raise(status);
    if (status == NPCStatus::FindTarget) {
        // A target that still exists is kept, so whoever wants a new choice must reset it first,
        // as NPCShooting does after a shot.
        if (!target) target = FindTarget();
        if (target) SetStatus(NPCStatus::GotoTarget);
    } else if (status == NPCStatus::TargetReached) {
        if (NPCShooting* shooting = _shooting.get()) shooting->onShootTarget(target);
    }
}

// Refreshes targetList and fishersTargets from the manager on each call, then scans for the
// nearest fish left over. It only returns the choice; storing it in target is up to the caller.
engine::Object* NPCController::FindTarget() {
    const GameManager* manager = GameManager::Instance();
    const FishSpawner* spawner = manager ? manager->fishSpawner.get() : nullptr;
    targetList = spawner ? spawner->fishes : std::vector<engine::Handle<engine::Object>>{};
    fishersTargets.clear();
    if (manager) {
        for (const auto& rival : manager->npcControllers) {
            if (const NPCController* other = rival.get()) fishersTargets.push_back(other->target);
        }
    }
    const FishNPC* followed = FollowedByPlayer();
    const glm::vec3 here = transform().position();
    engine::Object* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& handle : targetList) {
        engine::Object* fish = handle.get();
        if (!fish) continue;
        const FishNPC* npc = fish->getComponent<FishNPC>();
        // A fish without a FishNPC or an item cannot be marked dead, so it counts as living.
        if (npc && npc->passport1 && npc->passport1->eqSer.isDead) continue;
        if (npc && npc == followed) continue;
        bool taken = false;
        for (const auto& other : fishersTargets) taken = taken || other.get() == fish;
        if (taken) continue;
        const glm::vec3 d = fish->transform().position() - here;
        // Squared lengths are enough to rank distances: an offset of (3, 0, 4) gives 25 and beats
        // (6, 0, 0) with 36.
        const float distance = glm::dot(d, d);
        if (distance < best) {
            best = distance;
            nearest = fish;
        }
    }
    return nearest;
}

void NPCController::update() {
    if (!isInit || GamePaused()) return;
    // A rival left without a fish (none was free) looks again now and then instead of idling
    // for the rest of the lake.
    const bool searchFrame = engine().clock().frameCount() % static_cast<std::uint64_t>(reselectEveryFrames) == 0;
    if (npcStatus == NPCStatus::FindTarget && !target && searchFrame) SetStatus(NPCStatus::FindTarget);
    if (npcStatus == NPCStatus::GotoTarget) {
        if (searchFrame) {
            // When nothing else is free, the present target stays.
            if (engine::Object* nearer = FindTarget()) target = nearer;
        }
        MoveToTarget();
    }
    if (diveProcess) {
        // Through the mover, so a rival going in over shallows stops on the lake floor.
        const glm::vec3 drop(0, -static_cast<float>(engine().clock().deltaTime()) * sinkSpeed, 0);
        if (engine::CharacterMover* mover = character.get()) mover->move(drop);
        else transform().setPosition(transform().position() + drop);
    }
}

void NPCController::MoveToTarget() {
    const engine::Object* fish = target.get();
    // If the fish vanished, the rival waits in GotoTarget until a search frame finds another.
    if (!fish) return;
    const NPCShooting* shooting = _shooting.get();
    const float range = shooting ? shooting->shootingLength : 0.0f;
    const float dt = static_cast<float>(engine().clock().deltaTime());
    const RivalSteering::Step step =
        RivalSteering::Steer(transform().forward(), fish->transform().position() - transform().position(), range, aimDegrees, dt);
    if (step.shoot) {
        SetStatus(NPCStatus::TargetReached);
        // On the frame of the shot the rival neither turns nor swims here; aiming passes to
        // NPCShooting.
        return;
    }
    if (step.turned) transform().setRotation(engine::Transform::lookRotation(step.forward));
    const glm::vec3 move = step.forward * dt * swimSpeed;
    if (engine::CharacterMover* mover = character.get()) mover->move(move);
    else transform().setPosition(transform().position() + move);
}

// Leap, splash, swap of figures, sinking, hunt. With the default delays the hunt starts 6.3 to 8
// seconds after Init, not counting a pause. The status is still Idle while the rival sinks, so
// update does not steer it at the same time.
engine::Routine NPCController::StartDive() {
    if (engine::CharacterMover* mover = character.get()) mover->setColliderEnabled(false);
    if (engine::Animator* figure = animator.get()) figure->setTrigger(DiverAnimations::kStartTrigger);
    co_await engine::seconds(engine().random().range(jumpDelayMin, jumpDelayMax));
    co_await engine::end_of_frame();
    // Holds the leap back while the game is paused; hasDived is set only after that.
    co_await engine::while_(GamePaused);
    hasDived = true;
    if (engine::Animator* figure = animator.get()) figure->setBool(DiverAnimations::kShouldDive, true);
    co_await engine::seconds(1.0);
    if (engine::audio::AudioSource* splash = diveToWater.get()) splash->play();
    // Back on before the sinking starts, which moves the rival through this mover.
    if (engine::CharacterMover* mover = character.get()) mover->setColliderEnabled(true);
    co_await engine::seconds(2.0);
    // Under water from here: the swimming figure takes over from the leaping one.
    if (engine::Object* seated = seatedFigure.get()) seated->setActive(false);
    if (engine::Object* swimmer = swimFigure.get()) swimmer->setActive(true);
    diveProcess = true;
    co_await engine::seconds(3.0);
    diveProcess = false;
    SetStatus(NPCStatus::FindTarget);
}

} // namespace game
