#pragma once

#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ParameterType { Bool, Trigger, Float, Int };

// A state machine of clips: named states, parameters, and transitions that fire on
// parameter conditions and exit times and cross-fade into their target.
class AnimatorController {
public:
    static constexpr int kAnyState = -1;

    struct Parameter {
        std::string name;
        ParameterType type;
        float defaultValue = 0.0f; // bools and triggers: nonzero is set
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip; // may be empty: a state that only waits
        float speed = 1.0f;
    };
    enum class Test { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Condition {
        std::string parameter;
        Test test = Test::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f; // in loops of the source state's clip
        float duration = 0.25f; // cross-fade seconds
    };

    std::string name;

    void addParameter(std::string parameterName, ParameterType type, float defaultValue = 0.0f);
    // Returns the state's index; the first state added is the default.
    int addState(std::string stateName, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    // `from` may be kAnyState. Unknown names are logged and give a transition that never fires.
    Transition& addTransition(std::string_view from, std::string_view to);
    void setDefaultState(std::string_view stateName);

    int stateIndex(std::string_view stateName) const;
    int parameterIndex(std::string_view parameterName) const;
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

private:
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    int defaultState_ = 0;
};

} // namespace engine
