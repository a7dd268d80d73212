/*
 * Checks constraints when built, then solves the accepted ones in layer order at each evaluation.
 * Enabling builds before joining the animation system, and constraints added afterwards wait for
 * another build.
 */
#include "engine/anim/RigBuilder.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"

namespace engine {

void RigBuilder::onEnable() {
    build();
    entry_.join(*this);
}

void RigBuilder::onDisable() {
    entry_.leave();
}

RigLayer* RigBuilder::layer(std::string_view name) {
    for (RigLayer& l : layers) {
        if (l.name == name) return &l;
    }
    return nullptr;
}

int RigBuilder::build() {
    built_.clear();
    for (std::size_t l = 0; l < layers.size(); ++l) {
        for (std::size_t c = 0; c < layers[l].constraints.size(); ++c) {
            if (layers[l].constraints[c].valid()) {
                // Stored as indices because pointers would dangle once the public layer vectors
                // reallocate.
                built_.push_back({l, c});
            } else {
                Log::warning("rig on \"" + object().name() + "\", layer \"" + layers[l].name + "\": constraint " +
                             std::to_string(c) + " lacks a bone or target, or its bones are not one chain");
            }
        }
    }
    // Constraints in inactive layers count too: active is read only in evaluate(), so toggling a
    // layer needs no rebuild.
    return static_cast<int>(built_.size());
}

void RigBuilder::evaluate() {
    for (const Built& b : built_) {
        // The layers may have shrunk since the build.
        if (b.layer >= layers.size() || b.constraint >= layers[b.layer].constraints.size()) continue;
        const RigLayer& l = layers[b.layer];
        const TwoBoneConstraint& c = l.constraints[b.constraint];
        // A bone or target destroyed since the build drops out quietly.
        if (l.active && c.valid()) c.solve(l.weight);
    }
}

} // namespace engine
