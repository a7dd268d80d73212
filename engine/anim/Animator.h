#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/FieldBindings.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Armature;

struct RootMotion {
    glm::vec3 deltaPosition{0.0f}; // world space, this frame
    float deltaTime = 0.0f;
};

// Plays an AnimatorController on an armature: parameters by name, transitions with
// cross-fades, bone poses, animated fields, events and root motion, once per frame.
class Animator : public Component {
public:
    // The armature to pose; when empty, the one on this object.
    Handle<Armature> armature;
    float speed = 1.0f;
    // With root motion on, the clips' root movement moves the object each frame, or, when
    // onRootMotion is set, is handed to it instead. Off, the root movement is dropped.
    bool applyRootMotion = false;
    std::function<void(const RootMotion&)> onRootMotion;
    FieldBindings fields;

    // Starts the new controller from its default state with default parameters.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;

    // The state playing; during a cross-fade, the one being left.
    std::string_view currentStateName() const;
    bool isInState(std::string_view name) const { return currentStateName() == name; }
    bool isInTransition() const { return next_.state >= 0; }
    std::string_view nextStateName() const;
    // Time in the current state, in loops of its clip.
    float normalizedTime() const;

    // Jumps straight to a state (unknown names are logged and change nothing).
    void play(std::string_view state, float normalizedTime = 0.0f);
    void crossFade(std::string_view state, float seconds);

    // Raised for the clips' events of that name, with the weight of the clip firing it.
    Event<float>& event(std::string_view name);

    // Root movement of the last frame, in world space, whether applied or not.
    glm::vec3 deltaPosition() const { return deltaPosition_; }

    void tick(float dt);

    void onEnable() override;
    void onDisable() override;

private:
    struct Playing {
        int state = -1;
        float time = 0.0f;
        std::vector<int> boneIndices; // per bone curve of the state's clip; -1 if absent
    };

    const AnimatorController::State* stateOf(const Playing& p) const;
    float normalizedTimeOf(const Playing& p) const;
    void enter(Playing& p, int state, float time);
    void startTransition(int state, float seconds);
    void evaluateTransitions();
    bool conditionsHold(const AnimatorController::Transition& t) const;
    void advance(Playing& p, float dt, float weight);
    void pose(Armature& rig);
    void animateFields();
    void moveRoot(float dt, float fromCurrent, float fromNext);
    int parameter(std::string_view name, bool quiet = false) const;
    Armature* rig() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    Playing current_;
    Playing next_;
    float fade_ = 0.0f; // weight of next_, 0..1
    float fadeSeconds_ = 0.0f;
    glm::vec3 deltaPosition_{0.0f};
    std::vector<std::pair<std::string, std::unique_ptr<Event<float>>>> events_;
    std::vector<BonePose> poseBuffer_;
    std::vector<char> touched_;
    const Skeleton* resolvedFor_ = nullptr;
    mutable std::vector<std::string> warned_;
    AnimationSystemEntry<Animator> entry_;
};

} // namespace engine
