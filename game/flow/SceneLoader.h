#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SingletonComponent.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/SceneNames.h"

#include <memory>

namespace game {

// The loading bar's fill at a load progress: x and width of its rectangle.
struct PreloaderBarFill {
    float x;
    float width;
};
PreloaderBarFill PreloaderBarFillAt(float progress);

// The preloader: starts the game when "Initial" comes up and swaps level scenes next to it,
// showing a loading bar and rerunning the level start-up after each swap. Not the boot's
// CodeBase::Infrastructure::SceneLoader of game/boot, which only opens the first scene.
class SceneLoader final : public engine::SingletonComponent<SceneLoader> {
public:
    engine::Handle<engine::ui::RectTransform> progressFill;
    engine::Handle<engine::Object> content;
    std::shared_ptr<const engine::AsyncOperation> load1;
    std::shared_ptr<const engine::AsyncOperation> unload;
    bool isLoading = false;
    bool localizerLoaded = false;
    float loadingProgress = 0;
    float end = 0;
    bool isStartLoad = false;
    SceneNames currScene = SceneNames::None;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

    void LoadLevel(SceneNames sceneName, bool doNotCheck);

    bool levelStartupRunning() const { return levelStartup_.running(); }

private:
    engine::Routine OnLoadLevel(SceneNames sceneName);
    // One level start-up at a time: a new request replaces one still running.
    void StartLevelStartup();
    void SetContentVisible(bool visible);
    bool TablesReady() const;
    void StoreSourceLocation(SceneNames sceneName);

    engine::RoutineHandle levelStartup_;
    engine::Subscription localizerLoadedSubscription_;
};

} // namespace game
