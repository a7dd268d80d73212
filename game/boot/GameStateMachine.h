#pragma once

#include "game/boot/States.h"

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace game::CodeBase::Infrastructure {
class SceneLoader;
}

namespace game::CodeBase::Infrastructure::States {

// The start-up phases. Every state is made once, here; entering one always exits the last.
class GameStateMachine {
public:
    explicit GameStateMachine(SceneLoader& sceneLoader);

    template <typename TState>
    void Enter() {
        ChangeState<TState>()->Enter();
    }
    template <typename TState, typename TPayload>
    void Enter(TPayload payload) {
        ChangeState<TState>()->Enter(std::move(payload));
    }

    // The class name of the state entered last, or empty before the first.
    std::string ActiveStateName() const;

private:
    template <typename TState>
    TState* ChangeState() {
        if (_activeState) _activeState->Exit();
        TState* state = GetState<TState>();
        _activeState = state;
        return state;
    }
    template <typename TState>
    TState* GetState() {
        return static_cast<TState*>(_states.at(std::type_index(typeid(TState))).get());
    }
    template <typename TState>
    void Register(std::unique_ptr<TState> state, std::string name) {
        _names[state.get()] = std::move(name);
        _states.emplace(std::type_index(typeid(TState)), std::move(state));
    }

    std::unordered_map<std::type_index, std::unique_ptr<IExitableState>> _states;
    std::unordered_map<const IExitableState*, std::string> _names;
    IExitableState* _activeState = nullptr;
};

} // namespace game::CodeBase::Infrastructure::States
