#include "game/flow/GameManager.h"

#include "engine/core/Log.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/localization/LocalizationManager.h"
#include "game/player/ChangePlayerView.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerParams.h"
#include "game/services/PlatformSDKs.h"

namespace game {

void GameManager::awake() { claimInstance(true); }

void GameManager::onEnable() {
    loadMainAssetsSubscription_ = EquipmentSystem::onLoadMainAssets.subscribe([this] { OnLoadMainAssets(); });
    upperWaterSubscription_ = game::ChangePlayerView::isUpperWater.subscribe([this](bool upper) { IsUpperWater(upper); });
}

void GameManager::onDisable() {
    loadMainAssetsSubscription_.reset();
    upperWaterSubscription_.reset();
}

void GameManager::onStart() {
    if (PlatformSDKs* platform = PlatformSDKs::Instance()) platform->Init();
    if (EquipmentSystem* equipment = EquipmentSystem::Instance()) equipment->onInit();
    isInit = true;
}

void GameManager::OnLoadMainAssets() { engine::Log::debug("game manager: the level's equipment is ready"); }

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
    co_await engine::until(PlayerDataAndTablesReady);
    if (EquipmentSystem* equipment = EquipmentSystem::Instance()) equipment->LoadLevel();
    if (PlayerParams* params = playersParams.get()) params->OnInit();
    if (PlayerController* diver = playerController.get()) diver->onStart();
    if (game::ChangePlayerView* view = ChangePlayerView.get()) view->onStart(CurrentLake());
    ++completedLevelStartups_;
}

void GameManager::UnloadLevel() {
    if (EquipmentSystem* equipment = EquipmentSystem::Instance()) equipment->UnloadLevel();
}

} // namespace game
