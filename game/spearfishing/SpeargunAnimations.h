#pragma once

#include <memory>
#include <vector>

namespace engine {
class AnimatorController;
class Object;
} // namespace engine

namespace game {

// The speargun's animation: one controller for every grade, whose states and parameters are
// named after SpeargunAnimator::SpeargunStates ("Idle" breathing gently, "Shoot" the recoil,
// "Reload" the bands drawn back and let go, "Swim" a stronger sway, "Death" the gun falling
// from the hand), and the components that play it on a model.
struct SpeargunAnimations {
    static std::shared_ptr<const engine::AnimatorController> Controller();

    // Gives the model its animator, pose and SpeargunAnimator; `parts` move with the whole
    // gun, `bands` are drawn back by a reload.
    static void Rig(engine::Object& model, const std::vector<engine::Object*>& parts, const std::vector<engine::Object*>& bands);
};

} // namespace game
