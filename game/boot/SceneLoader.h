#pragma once

#include "game/boot/ICoroutineRunner.h"

#include <functional>
#include <string>

namespace game::CodeBase::Infrastructure {

// The boot's scene loader: replaces the open scenes with a named one, through a routine on
// the runner. Not the preloader of game/flow (game::SceneLoader), which swaps level scenes.
class SceneLoader {
public:
    explicit SceneLoader(ICoroutineRunner& coroutineRunner) : _coroutineRunner(coroutineRunner) {}

    // Returns at once; `onLoaded` (may be empty) runs when the scene is active.
    void Load(const std::string& name, std::function<void()> onLoaded = {});

private:
    engine::Routine LoadScene(std::string nextScene, std::function<void()> onLoaded);

    ICoroutineRunner& _coroutineRunner;
};

} // namespace game::CodeBase::Infrastructure
