/*
 * The loading states pass their next step to the scene loader as a callback. Entering
 * LoadProgressState leads to LoadLevelState with "Level" and, once that is loaded, to
 * GameLoopState.
 */
#include "game/boot/BootStates.h"

#include "game/boot/GameStateMachine.h"
#include "game/boot/SceneLoader.h"

namespace game::CodeBase::Infrastructure::States {

void BootstrapState::Enter() {
    _sceneLoader.Load("Initial", [this] { EnterLoadLevel(); });
}

void LoadLevelState::Enter(std::string sceneName) {
    _sceneLoader.Load(sceneName, [this] { OnLoaded(); });
}

void LoadLevelState::OnLoaded() { _stateMachine.Enter<GameLoopState>(); }

void LoadProgressState::Enter() { _gameStateMachine.Enter<LoadLevelState, std::string>("Level"); }

} // namespace game::CodeBase::Infrastructure::States
