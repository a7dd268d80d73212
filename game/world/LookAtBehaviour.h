#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace game {

// Faces its target every frame.
class LookAtBehaviour final : public engine::Component {
public:
    engine::Handle<engine::Object> Target;

    void update() override;
    // Turns `object` to face `point`; a point at the object itself, or straight above or below
    // it, leaves the rotation as it is.
    static void Face(engine::Object& object, const glm::vec3& point);
};

} // namespace game
