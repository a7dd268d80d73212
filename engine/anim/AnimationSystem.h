#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

#include <algorithm>
#include <vector>

namespace engine {

class Animator;
class ClipPlayer;
class RigBuilder;

// Runs the engine's animation each frame in the Animation phase, after update and the
// routines and before late update: controllers and clip players first, then the rig
// constraints on the poses they made.
class AnimationSystem final : public EngineModule {
public:
    explicit AnimationSystem(Engine& engine);

    static AnimationSystem& of(Engine& engine) { return engine.module<AnimationSystem>(); }

    void tick(float dt);

    void add(Animator& a) { add(animators_, &a); }
    void remove(Animator& a) { std::erase(animators_, &a); }
    void add(ClipPlayer& p) { add(players_, &p); }
    void remove(ClipPlayer& p) { std::erase(players_, &p); }
    void add(RigBuilder& r) { add(rigs_, &r); }
    void remove(RigBuilder& r) { std::erase(rigs_, &r); }

private:
    template <typename T>
    static void add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <typename T>
    static bool listed(const std::vector<T*>& list, T* item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    Engine& engine_;
    std::vector<Animator*> animators_;
    std::vector<ClipPlayer*> players_;
    std::vector<RigBuilder*> rigs_;
    Subscription ticking_;
};

// A component's place on the system's lists while it is enabled. It also leaves when the
// component goes, since engine teardown skips onDisable.
template <typename T>
class AnimationSystemEntry {
public:
    AnimationSystemEntry() = default;
    AnimationSystemEntry(const AnimationSystemEntry&) = delete;
    AnimationSystemEntry& operator=(const AnimationSystemEntry&) = delete;
    ~AnimationSystemEntry() { leave(); }

    void join(T& member) {
        if (system_) return;
        system_ = &AnimationSystem::of(member.engine());
        member_ = &member;
        system_->add(member);
    }
    void leave() {
        if (system_ && Engine::exists()) system_->remove(*member_);
        system_ = nullptr;
    }

private:
    AnimationSystem* system_ = nullptr;
    T* member_ = nullptr;
};

} // namespace engine
