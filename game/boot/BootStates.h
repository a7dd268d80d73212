/*
 * Declares the phases of the start-up state machine. They keep references to the machine, to enter
 * the next phase, and to the scene loader where they load, so both must outlive them. Leaving a
 * phase does nothing in any of them, so a load already started is not cancelled.
 */
#pragma once

#include "game/boot/States.h"

#include <string>

namespace game::CodeBase::Infrastructure {
class SceneLoader;
}

namespace game::CodeBase::Infrastructure::States {

class GameStateMachine;

// Loads "Initial"; from there the preloader carries the start-up on and this stays the
// active state for the rest of the run.
class BootstrapState final : public IState {
public:
    BootstrapState(GameStateMachine& stateMachine, SceneLoader& sceneLoader)
        : _stateMachine(stateMachine), _sceneLoader(sceneLoader) {}
    void Enter() override;
    void Exit() override {}

private:
    void EnterLoadLevel() {}

    GameStateMachine& _stateMachine;
    SceneLoader& _sceneLoader;
};

// Takes the name of the scene to load as its payload and moves on only if that load succeeds.
class LoadLevelState final : public IPayloadedState<std::string> {
public:
    LoadLevelState(GameStateMachine& stateMachine, SceneLoader& sceneLoader)
        : _stateMachine(stateMachine), _sceneLoader(sceneLoader) {}
    void Enter(std::string sceneName) override;
    void Exit() override {}

private:
    void OnLoaded();

    GameStateMachine& _stateMachine;
    SceneLoader& _sceneLoader;
};

// Passes straight on to LoadLevelState, so it is active only for a moment.
class LoadProgressState final : public IState {
public:
    explicit LoadProgressState(GameStateMachine& gameStateMachine) : _gameStateMachine(gameStateMachine) {}
    void Enter() override;
    void Exit() override {}

private:
    GameStateMachine& _gameStateMachine;
};

// The end of the chain: it enters no further state.
class GameLoopState final : public IState {
public:
    explicit GameLoopState(GameStateMachine& /*stateMachine*/) {}
    void Enter() override {}
    void Exit() override {}
};

} // namespace game::CodeBase::Infrastructure::States
