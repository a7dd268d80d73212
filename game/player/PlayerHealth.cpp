/*
 * Keeps the diver's air as a deadline on the game clock, so the air left is UpTimeWater minus the
 * present time. Under water, update lets the clock run towards the deadline, shows warnings and
 * starts the death; above water it pushes the deadline later, up to a full tank. An open screen
 * freezes the remaining seconds in saveTimer, and the last close turns them back into a deadline.
 * Death stops the timer and shows the drowned screen, whose two buttons both lead to ReviveDelay,
 * which refills the air and reloads the level. Nothing runs in update until onStart has set
 * isInit.
 */
#include "game/player/PlayerHealth.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/flow/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/player/ChangePlayerView.h"
#include "game/player/DiverAnimations.h"
#include "game/player/ISpeargun.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerParams.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/FAnalytics.h"
#include "game/services/IAdsManager.h"
#include "game/services/PlatformSDKs.h"
#include "game/sound/SoundManager.h"
#include "game/ui/PopupManager.h"
#include "game/views/UIView.h"
#include "game/world/Level.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kWarningFadeIn = 0.5f;
constexpr float kWarningHold = 1.0f;
constexpr float kWarningFadeOut = 0.5f;
// Picture and title start at a fifth of their size and grow to full size after the delay.
constexpr float kDrownedShrunk = 0.2f;
constexpr float kDrownedGrowDelay = 0.5f;
constexpr float kDrownedGrowTime = 0.5f;
constexpr int kStartingGold = 5;
// The chest of the swimming figure, where the breath leaves the regulator.
constexpr glm::vec3 kChestOffset{0, 0.45f, 0.35f};

GameManager* HealthManager() { return GameManager::Instance(); }

// Null without a platform or a record, so callers test it before use.
PlayerInfo* HealthRecord() {
    const PlatformSDKs* platform = PlatformSDKs::Instance();
    return platform && platform->PlayerInfo ? platform->PlayerInfo.get() : nullptr;
}

void LogCount(const char* event, std::int32_t count) {
    if (FAnalytics* analytics = FAnalytics::Instance()) analytics->LogEvent(event, AnalyticsEvents::kCount, count, false);
}

// The counter's name is also the event's name, and the increased value is sent as its count.
void LogCounter(const char* counter) { LogCount(counter, FAnalytics::IncreaseCounter(counter)); }

// The array's length is deduced from its type, so a sound list can grow without a change here.
template <std::size_t N>
SoundsTitles AnyOf(const SoundsTitles (&titles)[N]) {
    return titles[static_cast<std::size_t>(engine::Engine::current().random().range(0, static_cast<int>(N)))];
}

void SetScale(const engine::Handle<engine::Object>& object, float scale) {
    if (object) object->transform().setLocalScale(glm::vec3(scale));
}

engine::render::ParticleSystem* BuildBubbles(engine::World& world, engine::Object& diver) {
    // As a child of the diver the emitter moves with him, and its offset is in his space.
    engine::Object* emitter = world.create("Breath Bubbles", &diver);
    emitter->transform().setLocalPosition(kChestOffset);
    auto* particles = emitter->addComponent<engine::render::ParticleSystem>();
    particles->lifetime = 2.5f;
    particles->startSpeed = 0.6f;
    particles->spreadDegrees = 20;
    // The pull is upwards, so the bubbles rise, while the end colour's zero alpha fades them out.
    particles->gravity = {0, 0.8f, 0};
    particles->startSize = 0.4f;
    particles->startColor = {0.85f, 0.95f, 1.0f, 0.85f};
    particles->endColor = {0.85f, 0.95f, 1.0f, 0.0f};
    return particles;
}
} // namespace

void PlayerHealth::awake() {
    listenWhileEnabled(PlayerParams::UpdateParams, [this] { UpdateParams(); });
    listenWhileEnabled(ChangePlayerView::isUpperWater, [this](bool upper) { IsUpperWater(upper); });
    listenWhileEnabled(UIView::onSimpleViewOpened, [this](bool showing) { isEquipShowing(showing); });
}

void PlayerHealth::onStart() {
    GameManager* manager = HealthManager();
    engine::Object* diver = manager ? manager->player.get() : nullptr;
    if (diver) {
        // The swimming figure is the one seen under water, where the diver drowns.
        const PlayerController* controller = manager->playerController.get();
        engine::Object* figure = controller && controller->swimmer ? controller->swimmer.get() : diver;
        animator = figure->getComponentInChildren<engine::Animator>(true);
        // Once: every level start runs this again.
        if (!bubble) bubble = BuildBubbles(engine().world(), *diver);
    }
    SetDrownedScreenShown(false);
    if (btnReward) {
        // Level starts run this again on the same buttons; without the removal one press would
        // call the handler several times.
        btnReward->onClick.removeAllListeners();
        btnReward->onClick.addListener([this] { OnRevivePressed(); });
    }
    if (btnCancel) {
        btnCancel->onClick.removeAllListeners();
        btnCancel->onClick.addListener([this] { OnGiveUpPressed(); });
    }
    BuildDeathScreen();
    // The tank size must be known before the reset, which fills the air up to timeToWater. On the
    // first start isInit is still false, so UpdateParams does not trim air against a deadline that
    // is not set yet.
    UpdateParams();
    ResetUpTimeWater();
    isInit = true;
}

// The thresholds are seconds of air, not shares of the tank, and rebuilding the list also marks
// the warnings as not shown.
void PlayerHealth::BuildDeathScreen() { deathScreen = {{death1, 20, false}, {death2, 10, false}, {death3, 5, false}}; }

void PlayerHealth::UpdateParams() {
    const GameManager* manager = HealthManager();
    // A bigger tank adds room but no air: 30 seconds left reads 50% of a 60 second tank and 25% of
    // a 120 second one. Without parameters the previous size stays.
    if (const PlayerParams* params = manager ? manager->playersParams.get() : nullptr) timeToWater = params->oxygenLevel;
    // A smaller tank (a lesser suit put on) holds no more air than it takes.
    if (isInit && CurrentAir() > timeToWater) SetAirLeft(timeToWater);
    UpdateHud();
}

// Goes negative once the deadline has passed; CurrentAir is the clamped reading that also respects
// an open screen.
float PlayerHealth::AirLeft() const { return UpTimeWater - static_cast<float>(engine().clock().time()); }

// Within [0, a full tank]: the deadline is kept in single precision, which can overshoot a full
// tank by a rounding step.
float PlayerHealth::CurrentAir() const { return std::clamp(isEquipViewShowing ? saveTimer : AirLeft(), 0.0f, timeToWater); }

void PlayerHealth::SetAirLeft(float seconds) {
    // While a screen is open the frozen value is the one that counts, since closing the screen
    // rebuilds the deadline from it.
    if (isEquipViewShowing) saveTimer = seconds;
    else UpTimeWater = static_cast<float>(engine().clock().time()) + seconds;
    UpdateHud();
}

// A screen opened over another keeps the air of the first opening; the air runs again only
// when the last screen closes, and a close that matches no opening changes nothing.
void PlayerHealth::isEquipShowing(bool showing) {
    if (showing) {
        if (isEquipViewShowing) return;
        isEquipViewShowing = true;
        saveTimer = AirLeft();
        return;
    }
    if (!isEquipViewShowing) return;
    const GameManager* manager = HealthManager();
    if (manager && manager->UiView && manager->UiView->AnyScreenOpen()) return;
    isEquipViewShowing = false;
    // With 40 seconds left at time 100 and the last screen closed at 130, the deadline becomes
    // 170, so the stay costs no air.
    UpTimeWater = static_cast<float>(engine().clock().time()) + saveTimer;
}

// Fills the tank and lets update run again after a death by clearing StopTimer. It uses the
// current timeToWater, so a changed tank size has to be read first to count in this fill.
void PlayerHealth::ResetUpTimeWater() {
    StopTimer = false;
    isDead = false;
    UpTimeWater = static_cast<float>(engine().clock().time()) + timeToWater;
    // A reset behind an open screen is what that screen's close brings back.
    if (isEquipViewShowing) saveTimer = timeToWater;
    UpdateHud();
    BuildDeathScreen();
}

float PlayerHealth::BarFill(float left, float full) {
    // A tank of no size reads as empty instead of dividing by zero.
    if (full <= 0) return 0;
    return std::clamp(left / full, 0.0f, 1.0f);
}

std::string PlayerHealth::PercentText(float left, float full) {
    if (full <= 0) return "0%";
    // Rounded up so that 0% appears only when no air is left: 0.3 of 60 seconds is 0.5 percent and
    // shows as 1%.
    const double percent = std::ceil(static_cast<double>(left) * 100.0 / static_cast<double>(full));
    return std::to_string(static_cast<int>(std::clamp(percent, 0.0, 100.0))) + "%";
}

void PlayerHealth::UpdateHud() {
    const float left = AirLeft();
    if (progress) progress->fillAmount = BarFill(left, timeToWater);
    if (oxygenValueTxt) oxygenValueTxt->text = PercentText(left, timeToWater);
}

void PlayerHealth::update() {
    const GameManager* manager = HealthManager();
    // StopTimer, set by ApplyDeath, keeps a deadline that has passed from starting the death again
    // on later frames.
    if (!isInit || isEquipViewShowing || StopTimer || (manager && manager->isPaused)) return;
    const float now = static_cast<float>(engine().clock().time());
    if (isPlayerInWater) {
        if (now >= UpTimeWater) {
            startRoutine(ApplyDeath());
            return;
        }
        // One burst per kBubbleEveryFrames frames; that constant must stay above 1, or the
        // remainder could not be 1.
        if (bubble && engine().clock().frameCount() % kBubbleEveryFrames == 1) bubble->emit(kBubbles);
        // A sudden loss may pass several thresholds at once: each shows.
        for (DeathScreen& entry : deathScreen) {
            // A drop from 22 to 8 seconds starts the 20 and 10 second warnings together. The entry
            // is marked before its routine starts, so the next frame does not start it again.
            if (AirLeft() < entry.seconds && !entry.shown) {
                entry.shown = true;
                startRoutine(ShowDamageScreen(entry.image, kRunningOutOfAir));
            }
        }
    } else {
        // The clock advances meanwhile, so the air really gains kRefillPerSecond minus one second
        // per second.
        float refilled = UpTimeWater + kRefillPerSecond * engine().clock().deltaTime();
        if (refilled < UpTimeWater) refilled = UpTimeWater;
        else if (refilled > now + timeToWater) refilled = now + timeToWater;
        UpTimeWater = refilled;
        if (!isAirSupply && UpTimeWater < now + kAirSupplyFraction * timeToWater) {
            // Set before the signal is raised, so later frames with low air do not raise it again.
            isAirSupply = true;
            AirSupply.raise();
        }
    }
    UpdateHud();
}

// The dead are bitten no more: the fish's last bite may land on the frame the air ran out.
void PlayerHealth::GetHit(float damage) {
    if (isDead) return;
    // Damage is measured in seconds of air: a bite of 5 with 12 left leaves 7. A fatal bite only
    // moves the deadline into the past, and update then starts the death.
    UpTimeWater -= damage;
    UpdateHud();
    startRoutine(ShowDamageScreen(death3, kBitten));
    LogCounter(AnalyticsEvents::kSharkBite);
}

// The image and message are taken by value because the routine outlives the call that started it.
// The hold is counted from the start of the fade in, so the image stands at full strength for
// about half a second.
engine::Routine PlayerHealth::ShowDamageScreen(engine::Handle<engine::ui::Image> image, std::string message) {
    if (image) engine::tween::fade(*image, 1, kWarningFadeIn);
    const GameManager* manager = HealthManager();
    if (manager && manager->popupManager) {
        const LocalizationManager* localization = LocalizationManager::Instance();
        manager->popupManager->Add(
            PopupManager::Build(PopupType::MiddleTip).AddTitle(localization ? localization->GetLocalizedValue(message) : message));
    }
    static constexpr SoundsTitles kHits[] = {SoundsTitles::getHit1, SoundsTitles::getHit2, SoundsTitles::getHit3, SoundsTitles::getHit4};
    SoundManager::PlaySound(AnyOf(kHits));
    co_await engine::seconds(kWarningHold);
    // Tested again, as the image may have been destroyed during the wait.
    if (image) engine::tween::fade(*image, 0, kWarningFadeOut);
}

// A revive, a give-up or a breath at the surface answers the warnings: none stays up.
void PlayerHealth::EndWarnings() {
    for (const engine::Handle<engine::ui::Image>& image : {death1, death2, death3}) {
        if (image) engine::tween::fade(*image, 0, kWarningFadeOut);
    }
    const GameManager* manager = HealthManager();
    if (manager && manager->popupManager) manager->popupManager->Close(PopupType::MiddleTip);
}

void PlayerHealth::IsUpperWater(bool upper) {
    // Acts only on the change from water to surface; a repeated surface signal closes no tips.
    if (upper && isPlayerInWater) EndWarnings();
    isPlayerInWater = !upper;
}

bool PlayerHealth::DrownedScreenShown() const { return canvasGroup && canvasGroup->object().activeInHierarchy(); }

void PlayerHealth::SetDrownedScreenShown(bool shown) {
    if (canvasGroup) canvasGroup->object().setActive(shown);
}

// Everything up to the wait sets the state and the opening look of the drowned screen; afterwards
// the picture and title grow and the death is counted.
engine::Routine PlayerHealth::ApplyDeath() {
    StopTimer = true;
    isDead = true;
    reviving_ = false;
    if (const GameManager* manager = GameManager::Instance()) {
        if (ISpeargun* speargun = manager->Speargun()) speargun->StopFollowTarget();
    }
    // The number identifies this death, so a late advertisement callback can tell whether it still
    // applies.
    ++deaths_;
    if (PlayerInfo* record = HealthRecord()) {
        record->SetDeathCount(record->DeathCount() + 1);
        LogCount(AnalyticsEvents::kDeathRecord, record->DeathCount());
    }
    static constexpr SoundsTitles kDeaths[] = {SoundsTitles::death1, SoundsTitles::death2, SoundsTitles::getHit3, SoundsTitles::getHit4};
    SoundManager::PlaySound(AnyOf(kDeaths));
    // Handles rather than pointers, so an object destroyed during the delay is skipped when the
    // growing starts.
    engine::Handle<engine::Object> picture = drownedPic ? &drownedPic->object() : nullptr;
    engine::Handle<engine::Object> title = drownedTxt ? &drownedTxt->object() : nullptr;
    // Shrunk before the screen is shown, so that picture and title do not flash up at full size
    // first.
    SetScale(picture, kDrownedShrunk);
    SetScale(title, kDrownedShrunk);
    PlayerDeath.raise();
    if (animator) animator->setBool(DiverAnimations::kDeath, true);

    SetDrownedScreenShown(true);
    if (drownedBG) {
        // The background slides in from initPos to the centre; ReviveDelay sends it back the same
        // way.
        drownedBG->anchoredPosition = {0, initPos};
        engine::tween::anchorPos(*drownedBG, {0, 0}, fadeTime)->setEase(engine::tween::Ease::OutElastic);
    }
    if (canvasGroup) {
        canvasGroup->alpha = 0;
        engine::tween::fade(*canvasGroup, 1, fadeTime);
    }

    co_await engine::seconds(kDrownedGrowDelay);
    for (const auto& grown : {picture, title}) {
        if (grown) engine::tween::scale(*grown, 1.0f, kDrownedGrowTime);
    }
    LogCounter(AnalyticsEvents::kDeath);
}

void PlayerHealth::OnRevivePressed() {
    if (!isDead || reviving_) return;
    IAdsManager* ads = IAdsManager::instance;
    if (ads && ads->isRewardedReady()) {
        const int death = deaths_;
        engine::Handle<PlayerHealth> self = this;
        ads->ShowRewarded([self, death] {
            // If the diver was revived and drowned again before the callback, deaths_ has gone
            // from 1 to 2, say, and the old advertisement does not revive him from the new death.
            // The handle is empty if this component is gone.
            if (self && self->deaths_ == death) self->Revive();
        });
    } else if (ads && ads->isInterstitialReady()) {
        ads->ShowInterstitial("", false);
    }
    // Revived at once whatever the advertisement does; its callback then finds nothing to do.
    StartRevive();
}

void PlayerHealth::OnGiveUpPressed() {
    // Also keeps a second press from taking the penalty twice while a revive is under way.
    if (!isDead || reviving_) return;
    if (IAdsManager* ads = IAdsManager::instance; ads && ads->isInterstitialReady()) ads->ShowInterstitial("", false);
    // The losses are applied before the revive, so the level is reloaded with them in place.
    DeathReset();
    StartRevive();
}

void PlayerHealth::Revive() { StartRevive(); }

void PlayerHealth::StartRevive() {
    // Both buttons and the advertisement callback end up here; the first starts the routine and
    // the others return, so the level is not reloaded twice for one death.
    if (!isDead || reviving_) return;
    reviving_ = true;
    EndWarnings();
    startRoutine(ReviveDelay());
}

void PlayerHealth::DeathReset() {
    LogCounter(AnalyticsEvents::kDeathReset);
    const EquipmentSystem* equipment = EquipmentSystem::Instance();
    if (equipment && equipment->equipmentControllerExt) {
        for (const auto& item : equipment->equipmentControllerExt->GetAllPlayerEquipments()) {
            // Only the Fishes category is lost; the player's other equipment stays.
            if (item->equipmentCategory == EquipmentCategory::Fishes) equipment->equipmentControllerExt->DestroyItem(item);
        }
    }
    const GameManager* manager = HealthManager();
    if (manager && manager->UiView) manager->UiView->HideView(EquipViewTypes::FishingPond);
    // Gold is set, not reduced: 300 becomes 5, and so does 3.
    if (PlayerInfo* record = HealthRecord()) record->SetGold(kStartingGold);
}

engine::Routine PlayerHealth::ReviveDelay() {
    co_await engine::end_of_frame();
    if (canvasGroup) {
        canvasGroup->alpha = 1;
        engine::tween::fade(*canvasGroup, 0, fadeTime);
    }
    if (drownedBG) engine::tween::anchorPos(*drownedBG, {0, initPos}, fadeTime);
    SetDrownedScreenShown(false);
    if (animator) animator->setBool(DiverAnimations::kDeath, false);
    // Clears isDead and StopTimer, so air is consumed again from here on.
    ResetUpTimeWater();
    UpdateParams();
    GameManager* manager = HealthManager();
    if (game::Level* level = manager ? manager->Level.get() : nullptr) {
        const PlayerInfo* record = HealthRecord();
        level->UnloadLevel();
        // Without a player record the lake with index 0 is loaded.
        level->LoadLevel(record ? record->Lake() : 0);
    }
    // Comes after the load because a level load builds the equipment tree anew; a player who owns
    // no speargun gets the starting kit in the new tree.
    if (PlayerController* diver = manager ? manager->playerController.get() : nullptr) diver->isSpeargunExist();
    // Cleared before the signal, so listeners find the revive finished and a new death can be
    // answered.
    reviving_ = false;
    PlayerRevive.raise();
}

} // namespace game
