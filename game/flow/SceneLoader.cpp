/*
 * Starts the game once, then swaps level scenes beside the persistent one. LoadLevel refuses
 * requests it cannot serve, lets the manager unload its level and starts OnLoadLevel, which
 * unloads the old scene, loads the new one and waits for it and the language tables before
 * rerunning the level start-up. Meanwhile update copies the load's progress to the bar. The
 * isLoading flag ties these together: it blocks a second swap and keeps the bar moving.
 */
#include "game/flow/SceneLoader.h"

#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/FAnalytics.h"
#include "game/services/PlatformSDKs.h"

#include <algorithm>

namespace game {

namespace {
// Worked in double so that a full bar lands on x 14.4 and width 1072.4 as authored.
constexpr double kBarStartX = -492.0;
constexpr double kBarTravel = 506.4;
constexpr double kBarMinWidth = 59.0;
constexpr double kBarGrowth = 1013.4;
// Scene count when a level is already open beside the persistent scene. With any other count there
// is no level to unload, as on the first load.
constexpr int kPersistentPlusLevel = 2;
} // namespace

// Progress outside 0 to 1 is clamped, so 1.2 draws as a full bar. At 0.5, x is 253.2 - 492 =
// -238.8 and the width is 506.7 + 59 = 565.7.
PreloaderBarFill PreloaderBarFillAt(float progress) {
    const double p = std::clamp(static_cast<double>(progress), 0.0, 1.0);
    return {static_cast<float>(p * kBarTravel + kBarStartX), static_cast<float>(p * kBarGrowth + kBarMinWidth)};
}

void SceneLoader::awake() { claimInstance(true); }

void SceneLoader::onEnable() {
    localizerLoadedSubscription_ = LocalizationManager::onLoadedLocalizator.subscribe([this] { localizerLoaded = true; });
}

void SceneLoader::onDisable() { localizerLoadedSubscription_.reset(); }

void SceneLoader::start() {
    isStartLoad = true;
    if (FAnalytics* analytics = FAnalytics::Instance()) {
        analytics->LogEvent(AnalyticsEvents::kGameStarted, AnalyticsEvents::kNoParameter, 0, true);
    }
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        engine::Log::error("preloader: there is no game manager to start the game with");
        return;
    }
    // Comes before the level start-up, which waits for player data from the platform services
    // initialised here.
    manager->onStart();
    StartLevelStartup();
}

void SceneLoader::StartLevelStartup() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    if (levelStartup_.running()) {
        engine::Log::warning("preloader: a level start-up was still running; starting it afresh");
        // Two start-ups side by side would each run the level's components through their onStart,
        // so the old one is stopped before its handle is overwritten.
        stopRoutine(levelStartup_);
    }
    levelStartup_ = startRoutine(manager->LoadLevel());
}

// Tables loaded before this component subscribed count too, so a swap never waits for an
// event that has already passed.
bool SceneLoader::TablesReady() const {
    const LocalizationManager* localization = LocalizationManager::Instance();
    return localizerLoaded || !localization || localization->isLocalizerLoaded;
}

void SceneLoader::StoreSourceLocation(SceneNames sceneName) {
    const PlatformSDKs* platform = PlatformSDKs::Instance();
    if (platform && platform->PlayerInfo) platform->PlayerInfo->SetSourceLocation(sceneName);
}

void SceneLoader::SetContentVisible(bool visible) {
    if (content) content->setActive(visible);
}

void SceneLoader::LoadLevel(SceneNames sceneName, bool doNotCheck) {
    // Passing doNotCheck allows the current scene to be loaded again.
    if (!doNotCheck && sceneName == currScene) return;
    const std::string name = SceneName(sceneName);
    if (isLoading) {
        engine::Log::warning("preloader: " + name + " was asked for while a level is loading; ignored");
        return;
    }
    engine::SceneManager& scenes = engine().scenes();
    if (!scenes.hasScene(name)) {
        engine::Log::error("preloader: there is no level scene named \"" + name + "\"");
        return;
    }
    end = static_cast<float>(engine().clock().time());
    loadingProgress = 0;
    if (scenes.sceneCount() == kPersistentPlusLevel) {
        // The equipment is unloaded before the routine begins to unload the scene.
        if (GameManager* manager = GameManager::Instance()) manager->UnloadLevel();
    }
    startRoutine(OnLoadLevel(sceneName));
}

engine::Routine SceneLoader::OnLoadLevel(SceneNames sceneName) {
    engine::SceneManager& scenes = engine().scenes();
    // Must run before currScene is overwritten below, since it still names the old level here, and
    // before the new load can change the scene count.
    if (scenes.sceneCount() == kPersistentPlusLevel) unload = scenes.unloadAsync(SceneName(currScene));
    load1 = scenes.loadAsync(SceneName(sceneName), engine::LoadMode::Additive);
    isLoading = true;
    currScene = sceneName;
    // Map is not recorded, so the player's record keeps the last other scene as its source
    // location.
    if (sceneName != SceneNames::Map) StoreSourceLocation(sceneName);
    // The loading screen is what shows the bar; it stays up until the load is over.
    SetContentVisible(true);

    co_await engine::until([this] { return load1->isDone() && TablesReady(); });

    isLoading = false;
    // After a failed load no start-up runs; the screen is taken down and, with isLoading cleared,
    // a new request is accepted.
    if (load1->failed()) {
        SetContentVisible(false);
        co_return;
    }
    StartLevelStartup();
    isStartLoad = false;
    SetContentVisible(false);
}

void SceneLoader::update() {
    if (!isLoading || !load1) return;
    loadingProgress = load1->progress();
    if (progressFill) {
        const PreloaderBarFill fill = PreloaderBarFillAt(loadingProgress);
        progressFill->anchoredPosition.x = fill.x;
        progressFill->sizeDelta.x = fill.width;
    }
    // The screen goes once the scene is in, even if the routine still waits for the tables; new
    // requests stay refused until that wait ends.
    if (load1->isDone()) SetContentVisible(false);
}

} // namespace game
