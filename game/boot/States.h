/*
 * Keeps Enter out of the common base, so one pointer type can hold and exit states with or without
 * a payload.
 */
#pragma once

namespace game::CodeBase::Infrastructure::States {

class IExitableState {
public:
    virtual ~IExitableState() = default;
    virtual void Exit() = 0;
};

class IState : public IExitableState {
public:
    virtual void Enter() = 0;
};

template <typename TPayload>
class IPayloadedState : public IExitableState {
public:
    virtual void Enter(TPayload payload) = 0;
};

} // namespace game::CodeBase::Infrastructure::States
