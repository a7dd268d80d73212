#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/RigBuilder.h"

namespace engine {

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
    ticking_ = engine.phase(FramePhase::Animation).subscribe([this] { tick(engine_.clock().deltaTime()); });
}

void AnimationSystem::tick(float dt) {
    // Callbacks may switch others off; snapshots keep the walk safe, the lists say who is on.
    const std::vector<Animator*> animators = animators_;
    for (Animator* a : animators) {
        if (listed(animators_, a)) a->tick(dt);
    }
    const std::vector<ClipPlayer*> players = players_;
    for (ClipPlayer* p : players) {
        if (listed(players_, p)) p->tick(dt);
    }
    const std::vector<RigBuilder*> rigs = rigs_;
    for (RigBuilder* r : rigs) {
        if (listed(rigs_, r)) r->evaluate();
    }
}

} // namespace engine
