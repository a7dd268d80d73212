#include "game/flow/GameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/world/FishSpawner.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/core/World.h"
#include "engine/store/StoreWriter.h"
#include "game/flow/PreloaderUI.h"
#include "game/localization/LocalizationManager.h"
#include "game/player/ChangePlayerView.h"
#include "game/player/DiveOffBoat.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerParams.h"
#include "game/progress/tutorial/Tutorial.h"
#include "game/rivals/Tournament.h"
#include "game/services/PlatformSDKs.h"
#include "game/spearfishing/Shooting.h"
#include "game/ui/GamePlayUI.h"
#include "game/ui/PopupManager.h"
#include "game/views/UIView.h"
#include "game/world/LakeScenery.h"
#include "game/world/Level.h"
#include "game/world/TerrainRearranger.h"

namespace game {

ISpeargun* GameManager::Speargun() const { return Shooting.get(); }

void GameManager::awake() { claimInstance(true); }

void GameManager::onEnable() {
    loadMainAssetsSubscription_ = EquipmentSystem::onLoadMainAssets.subscribe([this] { OnLoadMainAssets(); });
    viewOpened_ = UIView::onSimpleViewOpenedType.subscribe([this](EquipViewTypes type, bool pause) { OnSimpleViewOpenedType(type, pause); });
    upperWaterSubscription_ = game::ChangePlayerView::isUpperWater.subscribe([this](bool upper) { IsUpperWater(upper); });
    boatDiveWaterSubscription_ = DiveOffBoat::isUpperWater.subscribe([this](bool upper) { IsUpperWater(upper); });
    middleTipSubscription_ = EquipmentControllerExtensions::onMiddleTip.subscribe([this](const std::string& key) { ShowMiddleTip(key); });
}

void GameManager::onDisable() {
    loadMainAssetsSubscription_.reset();
    upperWaterSubscription_.reset();
    boatDiveWaterSubscription_.reset();
    viewOpened_.reset();
    middleTipSubscription_.reset();
}

void GameManager::update() {
    // One press is one step: a key held over several frames must not open the menu and
    // then quit at once.
    if (engine().input().pressed(engine::Key::Back)) OnBackKey();
    TellOfSaving();
}

// Back answers the top screen: it closes it, waits on one that must be answered, quits from
// the menu, and opens the menu only over the bare game.
void GameManager::OnBackKey() {
    if (!UiView) return;
    if (const PlayerHealth* health = playerHealth.get(); health && health->DrownedScreenShown()) return;
    const auto top = std::find_if(UiView->activeView.rbegin(), UiView->activeView.rend(),
                                  [](EquipViewTypes type) { return type != EquipViewTypes::GamePlay; });
    if (top == UiView->activeView.rend()) {
        // Through the registry, so the game pauses behind the menu and the next press quits.
        UiView->ShowView(EquipViewTypes::Menu);
        return;
    }
    if (*top == EquipViewTypes::Menu) {
        engine().quit(0);
        return;
    }
    if (iSimpleView* view = UiView->Find(*top)) {
        view->OnBackKey(*UiView);
    } else {
        UiView->HideView(*top);
    }
}

void GameManager::ShowMiddleTip(const std::string& key) {
    const LocalizationManager* localization = LocalizationManager::Instance();
    if (!popupManager) return;
    popupManager->Add(PopupManager::Build(PopupType::MiddleTip).AddTitle(localization ? localization->GetLocalizedValue(key) : key));
}

void GameManager::HideView() {
    if (!UiView) return;
    for (const auto& [type, view] : UiView->views) {
        if (view) view->Hide();
    }
}

void GameManager::OnSimpleViewOpenedType(EquipViewTypes type, bool pause) {
    if (type == EquipViewTypes::GamePlay) return;
    const bool wasPaused = isPaused;
    // Closing one of two open screens leaves the game paused behind the other.
    isPaused = pause || (UiView && UiView->AnyScreenOpen());
    // A player who leaves the game behind a screen may not come back to it.
    if (isPaused && !wasPaused) {
        if (engine::StoreWriter* writer = engine::StoreWriter::current()) writer->flush();
    }
}

void GameManager::onStart() {
    if (PlatformSDKs* platform = PlatformSDKs::Instance()) platform->Init();
    if (EquipmentSystem* equipment = EquipmentSystem::Instance()) equipment->onInit();
    isInit = true;
}

bool GameManager::IsDiverDead() const { return playerHealth && playerHealth->isDead; }

void GameManager::BiteDiver(float damage) {
    if (playerHealth) playerHealth->GetHit(damage);
}

std::shared_ptr<EquipmentPassport1> GameManager::DiverHeldItem() const {
    return playerController ? playerController->current_equipment : nullptr;
}

void GameManager::PutOffDiverItem(const std::shared_ptr<EquipmentPassport1>& item) {
    if (playerController) playerController->PutOffPersonEquipment(item);
}

void GameManager::DestroyDiverHarpoon() {
    if (ISpeargun* speargun = Speargun()) speargun->DestroyHarpoon();
}

void GameManager::ReturnDiverToBoat() {
    if (playerController) playerController->ResetPosition();
    if (LakeScenery* lake = LakeScenery::Find()) lake->PlaceCameraAtBoat();
    if (Shooting) Shooting->StopFollowTarget();
    if (playerHealth) playerHealth->ResetUpTimeWater();
}

void GameManager::OnLoadMainAssets() {
    if (!fishSpawner) return;
    // The lake the player is in, not always the first one: a traveller restarts among his
    // own lake's fish.
    const PlatformSDKs* platform = PlatformSDKs::Instance();
    const int lake = platform && platform->PlayerInfo ? platform->PlayerInfo->Lake() : 0;
    fishSpawner->UnloadFishes();
    fishSpawner->onStart(kSpawnerWaterLevel);
    fishSpawner->InitializateFishes(lake);
}

namespace {
// With the services of "Initial" in place this wait ends: the record is handed over at
// once, and the tables always end up loaded (in English, or empty, when the asked-for
// language fails).
bool PlayerDataAndTablesReady() {
    const PlatformSDKs* platform = PlatformSDKs::Instance();
    const LocalizationManager* localization = LocalizationManager::Instance();
    return platform && platform->isPlayerDataRecieved && localization && localization->isLocalizerLoaded;
}
int CurrentLake() {
    const PlatformSDKs* platform = PlatformSDKs::Instance();
    return platform && platform->PlayerInfo ? platform->PlayerInfo->Lake() : 0;
}
} // namespace

engine::Routine GameManager::LoadLevel() {
    if (popupManager) popupManager->onStart();
    co_await engine::until(PlayerDataAndTablesReady);
    if (UiView) {
        UiView->onStart();
        // Shown directly: the HUD is no screen, so no event, no list entry and no pause.
        if (iSimpleView* view = UiView->Find(EquipViewTypes::GamePlay)) {
            GamePlayUi = view->object().getComponent<GamePlayUI>();
            view->Show();
        }
    }
    if (game::TerrainRearranger* terrain = TerrainRearranger.get()) terrain->Init(CurrentLake());
    if (EquipmentSystem* equipment = EquipmentSystem::Instance()) equipment->LoadLevel();
    if (PlayerParams* params = playersParams.get()) params->OnInit();
    if (game::Shooting* speargun = Shooting.get()) speargun->onStart();
    if (PlayerController* diver = playerController.get()) diver->onStart();
    if (game::ChangePlayerView* view = ChangePlayerView.get()) view->onStart(CurrentLake());
    if (PlayerHealth* health = playerHealth.get()) health->onStart();
    if (game::Tournament* rivals = tournament.get()) rivals->onStart();
    if (game::Level* level = Level.get()) {
        level->SetLevelColors(CurrentLake());
        level->PlayUnderwaterMusic();
    }
    if (game::Tutorial* tutorial = Tutorial.get()) tutorial->onStart();
    const PlatformSDKs* platform = PlatformSDKs::Instance();
    if (GamePlayUi && platform && platform->PlayerInfo && !platform->PlayerInfo->isNotFirstStart()) GamePlayUi->HideGamePlayUI(true);
    TellOfUnreadableRecord();
    // The level is up: the loading screen goes, whatever its own timer says, so nothing is
    // refused as covered by a screen no longer meant to show.
    if (PreloaderUI* preloader = object().world().findComponent<PreloaderUI>(true)) preloader->Hide();
    ++completedLevelStartups_;
}

void GameManager::UnloadLevel() {
    if (EquipmentSystem* equipment = EquipmentSystem::Instance()) equipment->UnloadLevel();
}

void GameManager::TellOfUnreadableRecord() {
    if (corruptRecordTold_) return;
    const PlatformSDKs* platform = PlatformSDKs::Instance();
    const engine::PreferenceStore* store = engine::prefs();
    const bool storeDamaged = store && store->lastLoad().damaged();
    const bool recordLost = platform && platform->recordWasCorrupt;
    if (!storeDamaged && !recordLost) return;
    // One popup however much was damaged: a lost record or store outweighs a few lost entries.
    const bool storeLost = storeDamaged && store->lastLoad().status != engine::LoadStatus::Salvaged;
    corruptRecordTold_ = TellOfStore(recordLost || storeLost ? "Save unreadable" : "Save partly unreadable");
}

void GameManager::TellOfSaving() {
    const engine::StoreWriter* writer = engine::StoreWriter::current();
    if (!writer) return;
    if (!saveFailureTold_ && writer->failingSeconds() >= kSaveFailureToldAfter) {
        saveFailureTold_ = TellOfStore("Saving failed");
    } else if (saveFailureTold_ && !writer->failing()) {
        saveFailureTold_ = !TellOfStore("Saving works again");
    }
}

bool GameManager::TellOfStore(const std::string& titleKey) {
    const LocalizationManager* localization = LocalizationManager::Instance();
    if (!popupManager || !localization) return false;
    popupManager->Add(PopupManager::Build(PopupType::Simple)
                          .AddTitle(localization->GetLocalizedValue(titleKey))
                          .AddBody(localization->GetLocalizedValue(titleKey + " desc"))
                          .AddButton(localization->GetLocalizedValue("OK"), {}));
    return true;
}

} // namespace game
