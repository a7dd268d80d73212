#include "engine/core/Transform.h"

#include "engine/core/Object.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include <cmath>

namespace engine {

namespace {
float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // fmod can hand back 360 itself for tiny negative inputs.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
} // namespace

Transform* Transform::parent() const {
    Object* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::compose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    glm::mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

// A transform is only clean once its parent is (refresh reads the parent's pose), so a dirty
// one has dirty descendants and the walk down can stop at the first it meets.
void Transform::invalidate() {
    if (dirty_) return;
    dirty_ = true;
    ++changes_;
    for (Object* child : owner_.children()) child->transform().invalidate();
}

void Transform::refresh() const {
    if (const Transform* p = parent()) {
        world_ = p->localToWorld() * localMatrix();
        worldRotation_ = p->rotation() * localRotation_;
        worldScale_ = p->lossyScale() * localScale_;
    } else {
        world_ = localMatrix();
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
    inverseKept_ = false;
}

glm::mat4 Transform::localToWorld() const {
    if (dirty_) refresh();
    return world_;
}

glm::mat4 Transform::worldToLocal() const {
    if (dirty_) refresh();
    if (!inverseKept_) {
        inverse_ = glm::inverse(world_);
        inverseKept_ = true;
    }
    return inverse_;
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const glm::vec3& worldPosition) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(worldPosition) : worldPosition;
    invalidate();
}

glm::quat Transform::rotation() const {
    if (dirty_) refresh();
    return worldRotation_;
}

void Transform::setRotation(const glm::quat& worldRotation) {
    const Transform* p = parent();
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * worldRotation : worldRotation);
    invalidate();
}

glm::vec3 Transform::lossyScale() const {
    if (dirty_) refresh();
    return worldScale_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldTarget - position();
    if (glm::dot(direction, direction) < 1e-12f) return;
    setRotation(lookRotation(direction, worldUp));
}

glm::quat Transform::fromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::toEuler(const glm::quat& rotation) {
    const glm::mat4 m = glm::mat4_cast(rotation);
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(m, y, x, z);
    // Pitched straight up or down, yaw and roll turn about the same axis and the extraction
    // splits them by rounding noise; give it all to yaw so a heading read from y holds.
    const float cosPitch = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
    if (cosPitch < 1e-5f) {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

glm::quat Transform::lookRotation(const glm::vec3& direction, const glm::vec3& up) {
    const glm::vec3 f = glm::normalize(direction);
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f); // looking straight up or down
    if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

} // namespace engine
