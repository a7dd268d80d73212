/*
 * Eases the object after its target late in each update and turns it to face the target; snap does
 * the same in one step. Both leave the transform alone while the target handle is empty.
 */
#include "engine/render/FollowCamera.h"

#include "engine/core/Engine.h"

#include <cmath>

namespace engine::render {

glm::vec3 FollowCamera::desiredPosition(const Transform& t) const {
    glm::vec3 back = t.forward();
    // Dropping y keeps the target's pitch out of the rig. A target facing straight up or down has
    // no horizontal part to normalize, so world +Z stands in.
    back.y = 0;
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : glm::vec3(0, 0, 1);
    return t.position() - back * distance + glm::vec3(0, height, 0);
}

void FollowCamera::lateUpdate() {
    Object* followed = target.get();
    if (!followed) return;
    const Transform& t = followed->transform();
    const float dt = engine().clock().deltaTime();
    // Frame-rate independent easing: the same fraction of the gap goes per unit of time.
    const float keep = smoothTime > 0 ? std::exp(-dt / smoothTime) : 0.0f;
    // keep is the share of the gap left over: about 0.37 when dt equals smoothTime.
    transform().setPosition(glm::mix(desiredPosition(t), transform().position(), keep));
    transform().lookAt(t.position() + glm::vec3(0, lookHeight, 0));
}

void FollowCamera::snap() {
    Object* followed = target.get();
    if (!followed) return;
    transform().setPosition(desiredPosition(followed->transform()));
    transform().lookAt(followed->transform().position() + glm::vec3(0, lookHeight, 0));
}

} // namespace engine::render
