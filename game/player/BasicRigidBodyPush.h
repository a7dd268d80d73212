#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {
struct MoverHit;
}

namespace game {

// Lets the diver shove loose bodies it swims into, sideways only.
class BasicRigidBodyPush final : public engine::Component {
public:
    engine::LayerMask pushLayers = engine::PhysicsLayers::kAll;
    bool canPush = true;
    float strength = 1.1f;

    void start() override;
    void PushRigidBodies(const engine::MoverHit& hit) const;
};

} // namespace game
