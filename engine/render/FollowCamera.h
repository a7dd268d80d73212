#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine::render {

// A camera rig that trails a target: it keeps `distance` behind and `height` above the
// target (along the target's own forward), eases toward that spot, and looks at the
// target's point `lookHeight` above its origin. Put it on the camera's object.
class FollowCamera : public Component {
public:
    Handle<Object> target;
    float distance = 4.0f;
    float height = 1.5f;
    float lookHeight = 0.5f;
    float smoothTime = 0.15f; // seconds to cover most of the gap; 0 snaps

    void lateUpdate() override;
    // Places the rig where it would settle, with no easing.
    void snap();

    glm::vec3 position() const { return transform().position(); }
    glm::vec3 forward() const { return transform().forward(); }

private:
    glm::vec3 desiredPosition(const Transform& targetTransform) const;
};

} // namespace engine::render
