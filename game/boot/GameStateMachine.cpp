/*
 * Creates the states and files each under its type, with its name kept by address. A state must be
 * registered here before it is entered, as the lookup by type throws for an unknown one.
 */
#include "game/boot/GameStateMachine.h"

#include "game/boot/BootStates.h"

namespace game::CodeBase::Infrastructure::States {

GameStateMachine::GameStateMachine(SceneLoader& sceneLoader) {
    Register(std::make_unique<BootstrapState>(*this, sceneLoader), "BootstrapState");
    Register(std::make_unique<LoadLevelState>(*this, sceneLoader), "LoadLevelState");
    Register(std::make_unique<LoadProgressState>(*this), "LoadProgressState");
    Register(std::make_unique<GameLoopState>(*this), "GameLoopState");
}

std::string GameStateMachine::ActiveStateName() const {
    return _activeState ? _names.at(_activeState) : std::string();
}

} // namespace game::CodeBase::Infrastructure::States
