#pragma once

#include "engine/anim/TwoBoneConstraint.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named group of constraints with one weight, switched on and off as a whole.
struct RigLayer {
    std::string name;
    float weight = 1.0f;
    bool active = true;
    std::vector<TwoBoneConstraint> constraints;
};

// Runs rig layers over the animated pose each frame, after the animators. Constraints whose
// bones or target change at run time take effect on build(); the component's enabled flag
// switches the whole rig on and off.
class RigBuilder : public Component {
public:
    std::vector<RigLayer> layers;

    RigLayer* layer(std::string_view name);
    // Checks every constraint again; those with a missing bone or target, or bones that are
    // not one chain, are left out (and logged) until the next build. Returns how many run.
    int build();
    void evaluate();

    void onEnable() override;
    void onDisable() override;

private:
    struct Built {
        std::size_t layer;
        std::size_t constraint;
    };
    std::vector<Built> built_;
    AnimationSystemEntry<RigBuilder> entry_;
};

} // namespace engine
