/*
 * Assembles a controller's parameters, states and transitions, finding names by linear search.
 * Transitions store state indices instead of names, so both states must be added before a
 * transition that joins them. A failed lookup is logged and leaves the rest of the controller as
 * it was.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine {

void AnimatorController::addParameter(std::string parameterName, ParameterType type, float defaultValue) {
    if (parameterIndex(parameterName) >= 0) {
        Log::warning("controller \"" + name + "\" already has a parameter \"" + parameterName + "\"");
        return;
    }
    parameters_.push_back({std::move(parameterName), type, defaultValue});
}

int AnimatorController::addState(std::string stateName, std::shared_ptr<const AnimationClip> clip, float speed) {
    states_.push_back({std::move(stateName), std::move(clip), speed});
    return static_cast<int>(states_.size()) - 1;
}

AnimatorController::Transition& AnimatorController::addTransition(std::string_view from, std::string_view to) {
    Transition t;
    t.from = from.empty() ? kAnyState : stateIndex(from);
    t.to = stateIndex(to);
    // An unknown source also gives -1, the same value as kAnyState, so only the empty name tells
    // the two apart. Without this test a misspelt source would become a transition from every
    // state.
    if ((!from.empty() && t.from < 0) || t.to < 0) {
        Log::warning("controller \"" + name + "\": transition " + std::string(from) + " -> " + std::string(to) +
                     " names an unknown state");
        t.to = -1; // never fires
    }
    transitions_.push_back(std::move(t));
    // The reference points into the vector: finish filling in conditions and durations before the
    // next addTransition, which may reallocate it.
    return transitions_.back();
}

void AnimatorController::setDefaultState(std::string_view stateName) {
    const int index = stateIndex(stateName);
    if (index < 0) {
        Log::warning("controller \"" + name + "\" has no state \"" + std::string(stateName) + "\"");
        return;
    }
    defaultState_ = index;
}

int AnimatorController::stateIndex(std::string_view stateName) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        // Among states sharing a name, the one added first is found.
        if (states_[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::parameterIndex(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

} // namespace engine
