#include "game/player/PlayerController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/FollowCamera.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentNode.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/equipment/LoaderEquipment.h"
#include "game/flow/GameManager.h"
#include "game/player/DiveSplash.h"
#include "game/player/DiverAnimations.h"
#include "game/player/ISpeargun.h"
#include "game/player/ThirdPersonController.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/FAnalytics.h"
#include "game/sound/SoundManager.h"
#include "game/screens/ShopsItemUI.h"
#include "game/world/GameLayers.h"

#include <algorithm>

namespace game {

namespace {
// Seat 3: on the rear deck, facing the bow.

engine::render::FollowCamera* FollowCamera() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->_followCamera.get() : nullptr;
}

ISpeargun* Speargun() {
    const GameManager* manager = GameManager::Instance();
    return manager ? manager->Speargun() : nullptr;
}

bool Paused() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->isPaused;
}
} // namespace

EquipmentSystem* PlayerController::Equipment() const { return EquipmentSystem::Instance(); }

std::vector<PlayerController::Item> PlayerController::PlayerItems() const {
    const EquipmentSystem* system = Equipment();
    return system && system->equipmentControllerExt ? system->equipmentControllerExt->GetAllPlayerEquipments()
                                                    : std::vector<Item>{};
}

void PlayerController::TakeParts() {
    partsTaken_ = true;
    const engine::Object* figure = skin.get();
    _animator = figure ? figure->getComponentInChildren<engine::Animator>(true) : nullptr;
    _rigidbody = object().getComponent<engine::RigidBody>();
    _collider = object().getComponent<engine::CharacterMover>();
    swimming_ = object().getComponent<Kestrow::ThirdPersonController>();
    if (auto* swimming = swimming_.get()) swimming->setEnabled(false);
}

// Each level load builds the equipment tree anew, so the containers, the worn items and the
// starting kit are taken up at every start, not only the first: the hand never keeps an
// item of a tree that is gone.
void PlayerController::onStart() {
    if (!partsTaken_) TakeParts();
    if (const EquipmentSystem* system = Equipment()) {
        person = system->containers.person;
        pocket = system->containers.pocket;
        backpack = system->containers.backpack;
    }
    PutOnStart();
    isSpeargunExist();
    if (auto* swimming = swimming_.get()) swimming->setEnabled(false);
    if (auto* body = _rigidbody.get()) body->setUseGravity(false);
    hasDived = false;
    finishedDiving = false;
    diveProcess = false;
    splashed_ = false;
    if (auto* animator = _animator.get()) animator->setTrigger(DiverAnimations::kStartTrigger);
    isInit = true;
}

void PlayerController::onEnable() {
    if (hasDived && !finishedDiving && !dive_.running()) dive_ = startRoutine(StartDive());
}

void PlayerController::update() {
    if (!isInit) return;
    if (engine::Engine::current().input().anyBegan() && !hasDived && !Paused()) InitDiveProcess();
    if (diveProcess) Sink(downMultiplyer * engine::Engine::current().clock().deltaTime() / 0.01f);
}

void PlayerController::Sink(float drop) {
    engine::CharacterMover* mover = _collider.get();
    if (!mover) {
        object().transform().setPosition(object().transform().position() - glm::vec3(0, drop, 0));
        return;
    }
    const engine::LayerMask everything = mover->collisionMask;
    mover->collisionMask = engine::LayerMask{1} << GameLayers::kPlane;
    mover->move({0, -drop, 0});
    mover->collisionMask = everything;
}

// Once the dive has begun a second call (the help screen closing, say) must not start a
// second routine that would sink the diver again mid-swim.
void PlayerController::InitDiveProcess() {
    if (hasDived) return;
    hasDived = true;
    if (auto* animator = _animator.get()) {
        animator->setBool(DiverAnimations::kShouldDive, true);
        animator->applyRootMotion = false;
    }
    dive_ = startRoutine(StartDive());
}

// Run again after the controller was switched off mid-dive, it takes up the dive from the
// step it had reached.
engine::Routine PlayerController::StartDive() {
    while (Paused()) co_await engine::next_frame();
    if (!splashed_) {
        co_await engine::seconds(1);
        SoundManager::PlaySound(SoundsTitles::dropToWater);
        Splash();
        splashed_ = true;
        if (auto* animator = _animator.get()) animator->setBool(DiverAnimations::kShouldDive, false);
    }
    if (!diveProcess) {
        co_await engine::seconds(1);
        diveProcess = true;
        FollowDown();
    }
    co_await engine::seconds(1);
    StartSwimming();
    if (FAnalytics* analytics = FAnalytics::Instance()) {
        analytics->LogEvent(AnalyticsEvents::kDiveProcessFinished, AnalyticsEvents::kNoParameter, 0, true);
    }
}

// The dive clip takes him over the side into the water as the splash is heard: the water
// answers there, beside the boat.
void PlayerController::Splash() {
    const engine::Transform& seat = object().transform();
    const glm::vec3 at = seat.position() + seat.rotation() * kDiveEntryOffset;
    DiveSplash::Spawn(object().world(), {at.x, GameManager::waterLevel, at.z});
}

// The view leaves the boat to trail him down as he sinks, so he is never lost under the
// surface while the view stays above it.
void PlayerController::FollowDown() {
    if (engine::render::FollowCamera* follow = FollowCamera()) follow->setEnabled(true);
}

void PlayerController::StartSwimming() {
    hasDived = true;
    if (engine::Object* model = skin.get()) model->setActive(false);
    if (engine::Object* model = swimmer.get()) model->setActive(true);
    finishedDiving = true;
    diveProcess = false;
    if (auto* swimming = swimming_.get()) swimming->setEnabled(true);
    if (auto* body = _rigidbody.get()) body->setUseGravity(true);
    // The view has trailed the diver down since he went in; it now settles straight behind
    // the swimmer, under water, where the figure swap is not seen.
    if (engine::render::FollowCamera* follow = FollowCamera()) {
        follow->setEnabled(true);
        follow->snap();
    }
}

void PlayerController::PutOnStart() {
    LoadEmptyHand();
    for (const Item& item : PlayerItems()) {
        if (item->eqSer.state == EquipmentState::PutOn) PutOnPersonEquipment(item);
    }
}

void PlayerController::PutOnPersonEquipment(const Item& item) {
    if (!item) return;
    for (const Item& other : PlayerItems()) {
        if (other != item && other->equipmentCategory == item->equipmentCategory &&
            other->eqSer.state == EquipmentState::PutOn) {
            PutOffPersonEquipment(other);
        }
    }
    if (item->equipmentCategory == EquipmentCategory::Spearguns) {
        if (ISpeargun* speargun = Speargun()) speargun->SetHarpoon(item);
        current_equipment = item;
    }
    item->eqSer.state = EquipmentState::PutOn;
    EquipmentControllerExtensions::onEquipmentChange.raise(item);
    ShopsItemUI::ReloadParams.raise();
}

void PlayerController::PutOffPersonEquipment(const Item& item) {
    if (!item) return;
    if (item->equipmentCategory == EquipmentCategory::Spearguns) LoadEmptyHand();
    item->eqSer.state = EquipmentState::PutOff;
    EquipmentControllerExtensions::onEquipmentChange.raise(item);
    ShopsItemUI::ReloadParams.raise();
}

void PlayerController::LoadEmptyHand() {
    const EquipmentSystem* system = Equipment();
    if (ISpeargun* speargun = Speargun()) speargun->DestroyHarpoon();
    current_equipment.reset();
    if (system && system->equipmentControllerExt) {
        if (auto hand = system->equipmentControllerExt->GetEquipmentByType(EquipmentType::Hand)) {
            current_equipment = std::const_pointer_cast<EquipmentPassport1>(hand);
        }
    }
}

void PlayerController::isSpeargunExist() {
    const auto items = PlayerItems();
    const bool hasSpeargun = std::ranges::any_of(
        items, [](const Item& item) { return item->equipmentCategory == EquipmentCategory::Spearguns; });
    EquipmentSystem* system = Equipment();
    const Item pocketItem = pocket.lock();
    if (hasSpeargun || !system || !system->loaderEquipment || !pocketItem) return;
    EquipmentNode* pocketNode = NodeOf(pocketItem.get());
    if (Item speargun = system->loaderEquipment->CreateEquipmentByType(EquipmentType::Speargun1, true, pocketNode, true)) {
        PutOnPersonEquipment(speargun);
    }
    system->loaderEquipment->CreateEquipmentByType(EquipmentType::Cobia, true, pocketNode, true);
}

// A dive still running would later sink the diver or switch swimming on while seated.
void PlayerController::ResetPosition() {
    stopRoutine(dive_);
    if (engine::render::FollowCamera* follow = FollowCamera()) follow->setEnabled(false);
    if (engine::Object* model = skin.get()) model->setActive(true);
    if (engine::Object* model = swimmer.get()) model->setActive(false);
    SeatOnBoat();
    if (engine::Object* target = cameraTarget.get()) target->transform().setLocalEulerAngles(glm::vec3(0.0f));
    ISpeargun::onPlayerFollow.raise(false);
    onStart();
}

void PlayerController::SeatOnBoat() {
    const engine::Object* hull = boat.get();
    if (!hull) return;
    const engine::Transform& deck = hull->transform();
    object().transform().setPosition(deck.position() + deck.rotation() * kSeatOffset);
    object().transform().setEulerAngles({0, deck.eulerAngles().y, 0});
}

} // namespace game
