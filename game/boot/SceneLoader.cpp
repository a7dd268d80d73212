#include "game/boot/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game::CodeBase::Infrastructure {

void SceneLoader::Load(const std::string& name, std::function<void()> onLoaded) {
    _coroutineRunner.StartCoroutine(LoadScene(name, std::move(onLoaded)));
}

engine::Routine SceneLoader::LoadScene(std::string nextScene, std::function<void()> onLoaded) {
    engine::SceneManager& scenes = engine::Engine::current().scenes();
    if (scenes.activeSceneName() == nextScene) {
        if (onLoaded) onLoaded();
        co_return;
    }
    auto waitNextScene = scenes.loadAsync(nextScene, engine::LoadMode::Single);
    while (!waitNextScene->isDone()) co_await engine::next_frame();
    // A scene that cannot be loaded ends the load; the error is already in the log.
    if (waitNextScene->failed()) co_return;
    if (onLoaded) onLoaded();
}

} // namespace game::CodeBase::Infrastructure
