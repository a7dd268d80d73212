/*
 * Builds the scene loader before the state machine, whose states keep a reference to it, and
 * enters the first state once both exist.
 */
#include "game/boot/GameBootstrapper.h"

#include "engine/core/Engine.h"
#include "game/boot/BootStates.h"

namespace game::CodeBase::Infrastructure {

void GameBootstrapper::awake() {
    _sceneLoader = std::make_unique<SceneLoader>(*this);
    StateMachine = std::make_unique<States::GameStateMachine>(*_sceneLoader);
    StateMachine->Enter<States::BootstrapState>();
    engine().world().markPersistent(&object());
}

} // namespace game::CodeBase::Infrastructure
