/*
 * Runs the player's speargun as a state machine: search, lock, shot, strike, reload and back to
 * ready. update() drives only ReadyToShoot and FollowTarget; the later steps are chained through
 * SetHarpoonState by Fire, the spear's report and the routines. The lock lives in
 * fishFollowTarget, the aim of a shot in target and the spear in the air in flyingProjectile_.
 * Nothing advances in update() until onStart has run and SetHarpoon has put a model in the hand,
 * because CycleMayRun asks for both.
 */
#include "game/spearfishing/Shooting.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiModule.h"
#include "game/equipment/Equipment.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/flow/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/player/KestrowInputs.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerParams.h"
#include "game/player/UICanvasControllerInput.h"
#include "game/progress/Saturating.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/FAnalytics.h"
#include "game/services/PlatformSDKs.h"
#include "game/sound/SoundManager.h"
#include "game/spearfishing/HarpoonLook.h"
#include "game/spearfishing/HarpoonProjectile.h"
#include "game/ui/PopupManager.h"
#include "game/world/FishNPC.h"
#include "game/world/GameLayers.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kHitMotionSeconds = 1.0f;
// Kick out and return run one after the other, so a whole recoil takes 0.9 s.
constexpr float kKickOutSeconds = 0.1f;
constexpr float kKickBackSeconds = 0.8f;
// The screen size assumed when no interface runs (tests without a window).
const glm::vec2 kReferenceScreen{1920.0f, 1080.0f};

GameManager* Manager() { return GameManager::Instance(); }

PlayerInfo* Record() {
    PlatformSDKs* platform = PlatformSDKs::Instance();
    return platform ? platform->PlayerInfo.get() : nullptr;
}

// Without tables the key itself is shown; the keys used here are readable English, so a tip still
// makes sense.
std::string Localized(const char* key) {
    const LocalizationManager* tables = LocalizationManager::Instance();
    return tables ? tables->GetLocalizedValue(key) : std::string(key);
}

void SetActive(const engine::Handle<engine::Object>& object, bool active) {
    if (engine::Object* o = object.get()) o->setActive(active);
}

engine::Object* FirstChild(engine::Object* object) {
    return object && !object->children().empty() ? object->children().front() : nullptr;
}

void LogCount(const char* event, std::int32_t count) {
    if (FAnalytics* analytics = FAnalytics::Instance()) analytics->LogEvent(event, AnalyticsEvents::kCount, count, false);
}

// The object counts as being within itself. A null on either side gives false, so a button whose
// handle has expired matches nothing.
bool IsWithin(const engine::Object* object, const engine::Object* ancestor) {
    for (; object && ancestor; object = object->parent()) {
        if (object == ancestor) return true;
    }
    return false;
}

} // namespace

void Shooting::awake() {
    // A change of the player parameters refreshes the copied values at once, but a reload already
    // waiting keeps the number of seconds it began with.
    listenWhileEnabled(PlayerParams::UpdateParams, [this] { UpdateParams(); });
    listenWhileEnabled(PopupManager::PopupOpen, [this](bool open) { PopupOpen(open); });
}

void Shooting::onStart() {
    GameManager* manager = Manager();
    if (manager) {
        _input = manager->_input;
        // Emptied first, so a second level start replaces the buttons instead of piling them up.
        allCanvasButtons.clear();
        if (const auto* controls = manager->_UiCanvasControllerInput.get()) {
            for (engine::Object* child : controls->object().children()) allCanvasButtons.emplace_back(child);
        }
    }
    // One empty target for the whole run, not a new one at every level start.
    if (!emptyTarget) emptyTarget = engine().world().create("PlayerEmptyTarget");
    // The empty target stands for "no aim": AimedFish does not look for a fish on it.
    target = emptyTarget;
    if (manager) {
        // Holds CycleMayRun at false until the flag is cleared elsewhere, so no search starts
        // above water.
        manager->isUpperWater = true;
        if (PlayerController* diver = manager->playerController.get()) diver->diveProcess = false;
    }
    UpdateParams();
    // Set last: update() does nothing before the buttons, targets and parameters are in place.
    isInit = true;
}

void Shooting::UpdateParams() {
    const GameManager* manager = Manager();
    const PlayerParams* params = manager ? manager->playersParams.get() : nullptr;
    // With no parameters the earlier values stay, which are 0 before the first successful copy.
    if (!params) return;
    shootingLength = params->shootingLenght;
    shootingRadius = params->shootingRadius;
    reloadingTime = params->reloadingTime;
}

// Gates update() only. The routines and the spear's report do not ask it, so opening a popup stops
// searching and firing but does not by itself break off a strike or a reload. A missing health
// component counts as alive, while a missing diver or missing equipment blocks the cycle.
bool Shooting::CycleMayRun() const {
    const GameManager* manager = Manager();
    if (!isInit || !harpoon || isDestroyed || isEquipShowing || isPopupShowing || !manager) return false;
    if (manager->isUpperWater || manager->isPaused) return false;
    const PlayerController* diver = manager->playerController.get();
    const PlayerHealth* health = manager->playerHealth.get();
    if (health && health->isDead) return false;
    return diver && diver->current_equipment && !diver->diveProcess;
}

void Shooting::update() {
    if (!CycleMayRun()) return;
    switch (_harpoonState) {
    case HarpoonState::ReadyToShoot:
        // A tap may take the state all the way to MoveArrow within this call, hence the second
        // look at the state: a search now could start a new lock while the spear is in the air.
        if (touchScreenShoot) TapShot();
        if (_harpoonState == HarpoonState::ReadyToShoot) FindTarget();
        break;
    case HarpoonState::FollowTarget: {
        Kestrow::KestrowInputs* input = _input.get();
        if ((input && input->fire) || PointerWentDown()) {
            // The routine only hides the fire button and reports the end of the lock at the end of
            // the frame; the state change below is what fires.
            startRoutine(StopFollow());
            // Uses up the press, so the same press does not fire again at the next lock.
            if (input) input->fire = false;
            SetHarpoonState(HarpoonState::onShoot);
        }
        // A shot once fired is not called back: the stop rules guard the lock only.
        if (_harpoonState == HarpoonState::FollowTarget) StopFollowConditions();
        // Also runs on the frame of the shot or of a lost lock, since it depends on the fish
        // handle and not on the state.
        LookAtTarget();
        break;
    }
    default: break;
    }
}

// The line runs from the muzzle to the spear in flight, then to the fish it struck.
void Shooting::lateUpdate() {
    auto* line = lr ? lr->getComponent<engine::render::LineRenderer>() : nullptr;
    const engine::Object* muzzle = arrowParent.get();
    if (!line || !muzzle) return;
    // Once FishHitted clears the spear, the same line switches to the fish in target without being
    // rebuilt.
    const engine::Object* end = flyingProjectile_ ? flyingProjectile_.get() : target.get();
    if (!end) return;
    line->points = {muzzle->transform().position(), end->transform().position()};
}

bool Shooting::PointerWentDown() const { return engine().input().touchBeganOffInterface(); }

float Shooting::DistanceToDiver(const engine::Object& object) const {
    const GameManager* manager = Manager();
    const engine::Object* diver = manager ? manager->player.get() : nullptr;
    // Without a diver the distance is measured from the speargun's own object.
    const glm::vec3 from = diver ? diver->transform().position() : transform().position();
    return glm::distance(object.transform().position(), from);
}

void Shooting::QueueMiddleTip(const char* key) {
    GameManager* manager = Manager();
    if (!manager || !manager->popupManager) return;
    manager->popupManager->Add(PopupManager::Build(PopupType::MiddleTip).AddTitle(Localized(key)));
}

// Casts a sphere of shootingRadius from the screen centre, so a fish slightly off the crosshair
// still counts. The cast reaches kSearchDistance, far beyond a lock, so that a distant fish can be
// told apart from no fish and answered with a tip.
void Shooting::FindTarget() {
    const GameManager* manager = Manager();
    const engine::Object* cameraObject = manager ? manager->MainCamera.get() : nullptr;
    const auto* camera = cameraObject ? cameraObject->getComponent<engine::render::Camera>() : nullptr;
    if (!camera) return;
    const engine::ui::UiModule* ui = engine::ui::UiModule::current();
    const glm::vec2 screen = ui ? ui->screenSize() : kReferenceScreen;
    // Rounded down to a whole pixel: a width of 1125 gives 562, not 562.5.
    const glm::vec2 centre{std::floor(screen.x * 0.5f), std::floor(screen.y * 0.5f)};
    const engine::render::Ray ray = camera->screenPointToRay(centre, screen);
    auto& physics = engine::PhysicsWorld::of(engine());
    const auto hit = physics.sphereCast(ray.origin, shootingRadius, ray.direction, kSearchDistance,
                                        engine::PhysicsLayers::bit(GameLayers::kEnemy), engine::TriggerQuery::Ignore);
    if (!hit || !hit->object) return;
    // A lock needs 75% of the reach but holds up to the full reach. With shootingLength 20 a fish
    // is locked below 15 and lost beyond 20, so one hovering at the edge does not gain and lose
    // the lock in turn.
    if (DistanceToDiver(*hit->object) < shootingLength * kLockShare) {
        // Something on the fish layer that is no fish is nothing to lock on to.
        FishNPC* fish = hit->object->getComponentInParent<FishNPC>();
        // A fish a rival hunts is passed over silently, without the "too far" tip.
        if (!fish || (isRivalTarget && isRivalTarget(*fish))) return;
        fishFollowTarget = fish;
        startRoutine(StartFollow());
        return;
    }
    const double now = engine().clock().time();
    // At most one tip per farAwayTimer0 seconds, however many frames the crosshair rests on a
    // distant fish.
    if (now > farAwayTimer) {
        farAwayTimer = now + farAwayTimer0;
        QueueMiddleTip("The fish is too far away");
    }
}

engine::Routine Shooting::StartFollow() {
    if (FAnalytics* analytics = FAnalytics::Instance()) {
        analytics->LogEvent(AnalyticsEvents::kStartFollow, AnalyticsEvents::kCount, 0, true);
    }
    onPlayerFollow.raise(true);
    // The state stays ReadyToShoot until the end of the frame. As update() runs once a frame, the
    // next one already sees FollowTarget and does not start a second lock.
    co_await engine::end_of_frame();
    const GameManager* manager = Manager();
    if (const auto* controls = manager ? manager->_UiCanvasControllerInput.get() : nullptr) SetActive(controls->btnShoot, true);
    SetHarpoonState(HarpoonState::FollowTarget);
}

// Undoes what StartFollow showed and announced. It leaves _harpoonState alone, so each caller sets
// the next state itself.
engine::Routine Shooting::StopFollow() {
    co_await engine::end_of_frame();
    const GameManager* manager = Manager();
    if (const auto* controls = manager ? manager->_UiCanvasControllerInput.get() : nullptr) SetActive(controls->btnShoot, false);
    onPlayerFollow.raise(false);
}

void Shooting::StopFollowConditions() {
    const FishNPC* fish = fishFollowTarget.get();
    const bool alive = fish && !(fish->passport1 && fish->passport1->eqSer.isDead);
    // A vanished fish gets distance 0; the lock then ends through the alive test and not as a fish
    // out of reach.
    const float distance = fish ? DistanceToDiver(fish->object()) : 0.0f;
    if (alive && distance <= shootingLength) return;
    if (PlayerInfo* record = Record()) {
        const std::int32_t shown = record->msgFishToFar();
        // Counts every lock lost here, also through death or removal, while the tip needs a living
        // handle and a real distance. The old count is compared with the limit, so 49 still shows
        // the tip and 50 no longer does. Saturating addition keeps the counter from wrapping
        // round.
        record->SetMsgFishToFar(SaturatingAdd(shown, 1));
        if (shown < kSwamAwayTipLimit && fish && distance > shootingLength) QueueMiddleTip("The fish swam away");
    }
    startRoutine(StopFollow());
    _harpoonState = HarpoonState::ReadyToShoot;
    ShowCrosshair(false);
}

// The follow camera trails its target along the target's forward, so turning the target
// toward the fish keeps the fish in view.
void Shooting::LookAtTarget() {
    const GameManager* manager = Manager();
    const auto* follow = manager ? manager->_followCamera.get() : nullptr;
    engine::Object* cameraTarget = follow ? follow->target.get() : nullptr;
    const FishNPC* fish = fishFollowTarget.get();
    if (!cameraTarget || !fish) return;
    const glm::vec3 to = fish->transform().position() - cameraTarget->transform().position();
    // The squared length is compared, so the limit is a distance of 0.001; closer than that there
    // is no usable direction to turn to.
    if (glm::dot(to, to) > 1e-6f) cameraTarget->transform().lookAt(fish->transform().position());
}

void Shooting::TapShot() {
    const auto& touches = engine().input().touches();
    glm::vec2 at{0.0f};
    bool requested = false;
    // Only a single finger that came down this frame counts; a second finger on the screen rules
    // the tap out.
    if (touches.size() == 1 && touches.front().began) {
        at = touches.front().position;
        requested = true;
    }
    if (!requested) return;
    if (const engine::ui::UiModule* ui = engine::ui::UiModule::current()) {
        for (const auto& hit : ui->raycastAll(at)) {
            for (const auto& button : allCanvasButtons) {
                // A hit on a button or on anything below it belongs to the interface and must not
                // also fire.
                if (IsWithin(hit.object, button.get())) return;
            }
        }
    }
    // The tap aims at the fish last locked; a dead or vanished one is no target.
    const FishNPC* fish = fishFollowTarget.get();
    // A fish without a passport has no death flag to read and is taken as alive.
    if (!fish || (fish->passport1 && fish->passport1->eqSer.isDead)) return;
    screenPosition = at;
    SetHarpoonState(HarpoonState::onShoot);
}

// Stores the state first and then does its work, which may call this method again: onShoot enters
// Fire, which moves on to MoveArrow before the outer call returns. The closing check therefore
// reads the field and not the argument.
void Shooting::SetHarpoonState(HarpoonState state) {
    _harpoonState = state;
    switch (state) {
    case HarpoonState::FollowTarget: ShowCrosshair(true); break;
    case HarpoonState::onShoot: Fire(); break;
    case HarpoonState::HitFish: startRoutine(HitTarget(target)); break;
    case HarpoonState::EndShooting: EndShooting(); break;
    case HarpoonState::ReadyToShoot:
    case HarpoonState::MoveArrow: break;
    }
    // Whatever the step led to, only a lock shows the locked crosshair.
    if (_harpoonState != HarpoonState::FollowTarget) ShowCrosshair(false);
}

void Shooting::ShowCrosshair(bool locked) {
    SetActive(crossHairButton, locked);
    SetActive(crossHairSet, locked);
    SetActive(crossHairNotSet, !locked);
}

void Shooting::Fire() {
    FishNPC* fish = fishFollowTarget.get();
    // With no fish left the shot goes ahead toward the empty target, so target is never left
    // pointing at an earlier aim.
    target = fish ? engine::Handle<engine::Object>(&fish->object()) : emptyTarget;
    isHitFish = true;
    // The counter is raised before LogCount looks for analytics, so shots are counted even when
    // there is nobody to log to.
    LogCount(AnalyticsEvents::kPlayerShoot, FAnalytics::IncreaseCounter(AnalyticsEvents::kPlayerShoot));
    StartShooting.raise();
    if (auto* sound = snd_shoot.get(); sound && !sound->isPlaying()) sound->play();
    // The loaded spear disappears as the flying one takes its place; onReload shows it again.
    SetActive(arrow, false);
    SoundManager::PlaySound(SoundsTitles::shoot1);

    engine::Object* muzzle = arrowParent ? arrowParent.get() : harpoon.get();
    if (muzzle) {
        // lr holds one line only, so a leftover line has to be destroyed before its handle is
        // overwritten.
        DestroyLine();
        lr = HarpoonLook::CreateLine(engine().world(), muzzle->transform().position());
    }
    // Set before the spear is launched, because FishHitted accepts a report in MoveArrow only.
    SetHarpoonState(HarpoonState::MoveArrow);
    if (engine::Object* aimed = target.get()) {
        // The spear is aimed once, at launch, so the fish is all but stopped to keep it near that
        // point.
        if (FishNPC* struck = aimed->getComponentInParent<FishNPC>()) struck->SetFishSpeed(kShotFishSpeed);
        if (muzzle) LaunchProjectile(*muzzle, *aimed);
    }
    KickCamera();
}

void Shooting::LaunchProjectile(engine::Object& muzzle, engine::Object& aimedAt) {
    engine::Object* spear = engine().templates().instantiate(projectile);
    if (!spear) return;
    // Position, then direction, then force: the push goes along the forward axis that lookAt has
    // just set.
    spear->transform().setPosition(muzzle.transform().position());
    spear->transform().lookAt(aimedAt.transform().position());
    if (auto* body = spear->getComponent<engine::RigidBody>()) body->addForce(spear->transform().forward() * kProjectileForce);
    if (auto* script = spear->getComponent<HarpoonProjectile>()) {
        // The owner is filled in before Init, so the script already knows its speargun when it
        // starts.
        script->owner = this;
        script->Init();
        if (engine::Object* trail = script->projectileParticleObject.get()) {
            trail->transform().setLocalScale(glm::vec3(kProjectileParticleScale));
        }
    }
    // FishHitted compares a reporting spear with this handle to tell this shot's spear from an
    // older one.
    flyingProjectile_ = spear;
}

void Shooting::KickCamera() {
    const GameManager* manager = Manager();
    const auto* follow = manager ? manager->_followCamera.get() : nullptr;
    engine::Object* cameraTarget = follow ? follow->target.get() : nullptr;
    if (!cameraTarget) return;
    engine::Transform& t = cameraTarget->transform();
    const glm::vec3 home = t.localPosition();
    // The camera trails its target by `distance`: a kick past that would carry the target
    // behind the lens and swing the view round, so the recoil stays well short of it.
    const float kick = std::min(kCameraKick, kCameraKickShareOfDistance * follow->distance);
    // Rotated by the local rotation because localPosition is in the parent's space too. With a
    // trailing distance of 8 the kick is min(10, 0.25 * 8) = 2; the full 10 is reached only from a
    // distance of 40.
    const glm::vec3 localBack = -(t.localRotation() * glm::vec3(0, 0, 1)) * kick;
    engine::tween::sequence()
        ->append(engine::tween::moveLocal(*cameraTarget, home + localBack, kKickOutSeconds))
        ->append(engine::tween::moveLocal(*cameraTarget, home, kKickBackSeconds))
        ->setTarget(*this);
}

// A spear of an earlier shot, broken off and landing during this one, is not this shot's.
void Shooting::FishHitted(const HarpoonProjectile& spear, bool hit) {
    if (flyingProjectile_.get() != &spear.object()) return;
    FishHitted(hit);
}

// Only a spear of the shot under way counts: one landing after a lock was ended, the
// speargun changed or the level unloaded does nothing.
void Shooting::FishHitted(bool /*hit*/) {
    if (_harpoonState != HarpoonState::MoveArrow) return;
    // Only the handle is dropped here; the spear object itself is not destroyed.
    flyingProjectile_.reset();
    SetHarpoonState(HarpoonState::HitFish);
}

engine::Routine Shooting::HitTarget(engine::Handle<engine::Object> shotTarget) {
    engine::Object* struck = shotTarget.get();
    // The fish is held by handle across the wait and looked up again afterwards, since it may be
    // removed in the meantime.
    engine::Handle<FishNPC> fish = struck ? struck->getComponentInParent<FishNPC>() : nullptr;
    HarpoonLook::Strike strike;
    if (struck) strike = HarpoonLook::StrikeFish(*struck, kHitMotionSeconds);
    co_await engine::seconds(kDamageDelay);
    FishNPC* hurt = fish.get();
    // A fish already dead or gone takes no damage, but the routine still runs on to EndShooting,
    // so the gun reloads in either case.
    if (hurt && hurt->_fishState != FishNPC::FishStates::death && hurt->_fishState != FishNPC::FishStates::none &&
        hurt->passport1) {
        const int damage = harpoonPass ? harpoonPass->eqSer.damage : 0;
        hurt->passport1->eqSer.healthAmount -= damage;
        hurt->GetHit();
        // Health 30 less damage 12 leaves 18: the fish lives and its look is restored after a
        // further 2 s, which also holds back the reload. Damage 40 leaves -10 and goes straight to
        // the catch.
        if (hurt->passport1->eqSer.healthAmount > 0) {
            co_await engine::seconds(kFlashRestoreDelay);
            // A fish removed meanwhile has no renderer left to give back.
            strike.Restore();
        } else {
            ApplyFishDeath(*hurt);
        }
    }
    SetHarpoonState(HarpoonState::EndShooting);
}

void Shooting::EndShooting() {
    // With the speargun taken away there is nothing to reload; SetHarpoon sets the state anew.
    if (isDestroyed) return;
    target = emptyTarget;
    DestroyLine();
    // The handle is kept so that StopReload can cancel the routine and ReloadFill can see it
    // running.
    reload_ = startRoutine(onReload());
}

engine::Routine Shooting::onReload() {
    StartReloading.raise();
    SetActive(reloadingPanel, true);
    if (engine::ui::Image* fill = reloadingImg.get()) {
        fill->fillAmount = 0;
        // The bar and the wait below use the same duration, so it is full just as the gun becomes
        // ready.
        reloadTween_ = engine::tween::fill(*fill, 1, reloadingTime);
    }
    co_await engine::seconds(reloadingTime);
    SetActive(arrow, true);
    SetActive(reloadingPanel, false);
    SetHarpoonState(HarpoonState::ReadyToShoot);
}

// A reload cut short by a speargun change ends without effect; the new speargun comes loaded.
void Shooting::StopReload() {
    // Stopping the routine keeps its tail from showing the spear and setting ReadyToShoot on
    // another speargun. The state is left to the caller.
    stopRoutine(reload_);
    if (reloadTween_) reloadTween_->kill();
    reloadTween_.reset();
    SetActive(reloadingPanel, false);
}

float Shooting::ReloadFill() const {
    // Only a running reload lowers the value: it reads 1 during a lock or a spear's flight too,
    // and 0 when a reload runs without an image.
    if (const engine::ui::Image* fill = reloadingImg.get(); fill && reload_.running()) return fill->fillAmount;
    return reload_.running() ? 0.0f : 1.0f;
}

FishNPC* Shooting::AimedFish() const {
    // A shot's own target comes first, from Fire until EndShooting; the locked fish counts only
    // while the lock lasts.
    if (const engine::Object* aimed = target.get(); aimed && aimed != emptyTarget.get()) {
        if (FishNPC* fish = aimed->getComponentInParent<FishNPC>()) return fish;
    }
    return _harpoonState == HarpoonState::FollowTarget ? fishFollowTarget.get() : nullptr;
}

void Shooting::DestroyLine() {
    if (engine::Object* line = lr.get()) engine().world().destroy(line);
    lr.reset();
}

void Shooting::SetHarpoon(const Item& item) {
    if (!item) return;
    // Putting on again replaces the model in the hand rather than adding a second one.
    if (harpoon) DestroyHarpoon();
    StopReload();
    // The item's real object, when the level's equipment already made one, goes into the hand:
    // one speargun in the world, not a second copy left lying where the first was made.
    // A model taken off earlier in this frame is on its way out and is not worn again.
    engine::Object* model = item->gO.get();
    // This happens when the same item is put on again: DestroyHarpoon has just marked its model,
    // so a fresh one is made below.
    if (model && model->destroyPending()) model = nullptr;
    if (model) {
        model->setParent(harpoonParent.get(), false);
        // Zero offset and identity rotation seat the model exactly on the hand point, wherever it
        // lay before.
        model->transform().setLocalPosition(glm::vec3(0.0f));
        model->transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else {
        model = engine().templates().instantiate(item->prefab, harpoonParent.get());
        // An unavailable template still yields a plain object of that name, so the code below has
        // a model to work with.
        if (!model) model = engine().world().create(item->prefab, harpoonParent.get());
    }
    harpoon = model;
    // Relies on the order in the model: its first child is the muzzle and the muzzle's first child
    // the loaded spear. Without children both stay empty, and Fire starts the line from the model
    // itself.
    arrowParent = FirstChild(model);
    arrow = FirstChild(arrowParent.get());
    SetActive(arrow, true);
    SetHarpoonState(HarpoonState::ReadyToShoot);
    ShowCrosshair(false);
    isDestroyed = false;
    auto* link = model->getComponent<Equipment>();
    if (!link) link = model->addComponent<Equipment>();
    link->equipment = item;
    // Item and model now point at each other, which lets the next SetHarpoon with this item find
    // the model again.
    item->gO = model;
    harpoonPass = item;
}

void Shooting::DestroyHarpoon() {
    StopReload();
    engine::Object* model = harpoon.get();
    if (!model) return;
    // Blocks CycleMayRun and EndShooting until SetHarpoon clears it, so a strike still being
    // worked out starts no reload.
    isDestroyed = true;
    engine().world().destroy(model);
    harpoon.reset();
    arrowParent.reset();
    arrow.reset();
    DestroyLine();
}

// The spear comes back and the line goes: a shot broken off must not leave the gun empty or
// a line hanging from it.
void Shooting::StopFollowTarget() {
    // Started even when no lock was held, so listeners may hear false without a true before it.
    startRoutine(StopFollow());
    DestroyLine();
    // With the handle gone, a late report from the broken-off spear no longer matches and is
    // ignored.
    flyingProjectile_.reset();
    SetActive(arrow, true);
    SetHarpoonState(HarpoonState::ReadyToShoot);
}

} // namespace game
