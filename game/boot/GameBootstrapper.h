#pragma once

#include "engine/core/Component.h"
#include "game/boot/GameStateMachine.h"
#include "game/boot/ICoroutineRunner.h"
#include "game/boot/SceneLoader.h"

#include <memory>

namespace game::CodeBase::Infrastructure {

// The first game code to run: builds the start-up state machine and enters its first state,
// then survives the boot scene so the loading routine it runs can finish.
class GameBootstrapper final : public engine::Component, public ICoroutineRunner {
public:
    void awake() override;
    engine::RoutineHandle StartCoroutine(engine::Routine routine) override { return startRoutine(std::move(routine)); }

    std::unique_ptr<States::GameStateMachine> StateMachine;

private:
    std::unique_ptr<SceneLoader> _sceneLoader;
};

} // namespace game::CodeBase::Infrastructure
