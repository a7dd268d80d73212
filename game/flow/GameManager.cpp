#include "game/flow/GameManager.h"

#include "game/localization/LocalizationManager.h"
#include "game/services/PlatformSDKs.h"

namespace game {

void GameManager::awake() { claimInstance(true); }

void GameManager::onStart() {
    if (PlatformSDKs* platform = PlatformSDKs::Instance()) platform->Init();
    isInit = true;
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
} // namespace

engine::Routine GameManager::LoadLevel() {
    co_await engine::until(PlayerDataAndTablesReady);
    ++completedLevelStartups_;
}

void GameManager::UnloadLevel() {}

} // namespace game
