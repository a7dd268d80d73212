#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

// Bends a chain of three bones (shoulder, elbow, wrist; or hip, knee, ankle) so that the
// tip reaches the target, bending towards the hint. A target out of reach gets the chain
// straightened and pointed at it. Bones between root and middle, or middle and tip, are
// carried along.
struct TwoBoneConstraint {
    Handle<Object> root;
    Handle<Object> middle;
    Handle<Object> tip;
    Handle<Object> target;
    Handle<Object> hint; // optional
    float weight = 1.0f;
    // How much the tip also takes the target's rotation.
    float targetRotationWeight = 0.0f;

    bool valid() const;
    // Blends the solved pose over the current one by weight * layerWeight.
    void solve(float layerWeight) const;
};

// The solve on plain transforms, for code that has no constraint object.
void solveTwoBone(Transform& root, Transform& middle, Transform& tip, const glm::vec3& target, const glm::vec3* hint,
                  float weight);

} // namespace engine
