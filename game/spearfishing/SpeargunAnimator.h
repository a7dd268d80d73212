#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <string>

namespace game {

// On a speargun model: plays the model's animator from what its speargun does. The player's
// speargun and the diver's death and revival are told through class-wide events, so it acts
// on them only while the player's speargun holds this model; another holder (a rival's
// speargun) calls SetAnimatorState itself. Before its start, or once its animator is gone,
// nothing happens.
class SpeargunAnimator final : public engine::Component {
public:
    // The names double as the animator's parameter names.
    enum class SpeargunStates : std::int32_t {
        Idle = 0,
        Reload = 1,
        Shoot = 2,
        Swim = 3,
        Death = 4,
    };

    engine::Handle<engine::Animator> _animator;
    SpeargunStates state = SpeargunStates::Idle; // kept for the model's author; no code reads it
    // The last trigger set, for the state JSON; empty before the first.
    std::string lastTrigger;

    void awake() override;
    void start() override;

    void SetAnimatorState(SpeargunStates s);
    // Back to life: the death pose (and any swim) ends, nothing else is played.
    void OnRevive();

private:
    bool HeldByPlayer() const;
    void Trigger(const char* name);
};

// The state's name, as the animator's parameter of that name.
const char* SpeargunStatesName(SpeargunAnimator::SpeargunStates s);

} // namespace game
