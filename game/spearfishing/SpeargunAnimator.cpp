/*
 * Turns shooting, reloading, death and revival events into parameters on the model's animator. The
 * listeners set up in awake drop an event unless the player's speargun holds this model, then pass
 * it to SetAnimatorState or OnRevive. Shoot and Reload go out as triggers, while Swim and Death
 * are flags that stay up until the next state or a revival clears them.
 */
#include "game/spearfishing/SpeargunAnimator.h"

#include "engine/core/Object.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerHealth.h"
#include "game/spearfishing/Shooting.h"

namespace game {

namespace {
constexpr const char* kDeathTrigger = "onDeath";
} // namespace

const char* SpeargunStatesName(SpeargunAnimator::SpeargunStates s) {
    switch (s) {
    case SpeargunAnimator::SpeargunStates::Idle: return "Idle";
    case SpeargunAnimator::SpeargunStates::Reload: return "Reload";
    case SpeargunAnimator::SpeargunStates::Shoot: return "Shoot";
    case SpeargunAnimator::SpeargunStates::Swim: return "Swim";
    case SpeargunAnimator::SpeargunStates::Death: return "Death";
    }
    return "Idle";
}

void SpeargunAnimator::awake() {
    // The state is captured by value because the returned listener runs long after this call has
    // ended.
    const auto heard = [this](SpeargunStates s) {
        return [this, s] {
            if (HeldByPlayer()) SetAnimatorState(s);
        };
    };
    listenWhileEnabled(Shooting::StartShooting, heard(SpeargunStates::Shoot));
    listenWhileEnabled(Shooting::StartReloading, heard(SpeargunStates::Reload));
    listenWhileEnabled(PlayerHealth::PlayerDeath, heard(SpeargunStates::Death));
    listenWhileEnabled(PlayerHealth::PlayerRevive, [this] {
        if (HeldByPlayer()) OnRevive();
    });
}

void SpeargunAnimator::start() { _animator = object().getComponent<engine::Animator>(); }

bool SpeargunAnimator::HeldByPlayer() const {
    const GameManager* manager = GameManager::Instance();
    const Shooting* speargun = manager ? manager->Shooting.get() : nullptr;
    return speargun && speargun->harpoon.get() == &object();
}

void SpeargunAnimator::OnRevive() {
    engine::Animator* animator = _animator.get();
    if (!animator) return;
    animator->setBool(SpeargunStatesName(SpeargunStates::Swim), false);
    animator->setBool(SpeargunStatesName(SpeargunStates::Death), false);
}

void SpeargunAnimator::SetAnimatorState(SpeargunStates s) {
    engine::Animator* animator = _animator.get();
    if (!animator) return;
    // Both lasting flags drop before any new state, so Swim followed by Shoot leaves Swim false,
    // and Idle needs nothing more than this.
    OnRevive();
    switch (s) {
    case SpeargunStates::Shoot:
    case SpeargunStates::Reload: Trigger(SpeargunStatesName(s)); break;
    case SpeargunStates::Death:
        // Death uses two parameters: the flag holds until it is cleared, and the trigger, which
        // also becomes lastTrigger, fires once.
        animator->setBool(SpeargunStatesName(s), true);
        Trigger(kDeathTrigger);
        break;
    case SpeargunStates::Swim: animator->setBool(SpeargunStatesName(s), true); break;
    case SpeargunStates::Idle: break;
    }
}

void SpeargunAnimator::Trigger(const char* name) {
    if (engine::Animator* animator = _animator.get()) animator->setTrigger(name);
    lastTrigger = name;
}

} // namespace game
