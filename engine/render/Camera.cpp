/*
 * Turns a camera's transform and lens fields into view and projection matrices, converts between
 * pixels and world space, and picks which camera counts as active. Both conversions use pixels
 * from the bottom-left and a local frame with +Z forward. The camera set as current is kept in one
 * file-wide handle, apart from the choice by priority.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

namespace {
Handle<Camera> currentCamera;
} // namespace

glm::mat4 Camera::viewMatrix() const {
    // The camera's own frame is X right, Y up, Z forward; GL's eye space looks down -Z.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    // The flip comes after the inverse: a point 5 units ahead has local z 5 and eye z -5. It also
    // mirrors the space, which matters to anything that relies on triangle winding.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, nearClip, farClip);
}

Ray Camera::screenPointToRay(const glm::vec2& point, const glm::vec2& screenSize) const {
    const glm::vec2 ndc = point / screenSize * 2.0f - 1.0f;
    const float aspect = screenSize.x / screenSize.y;
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec3 local(ndc.x * halfHeight * aspect, ndc.y * halfHeight, 1.0f);
    Ray ray;
    ray.direction = glm::normalize(transform().rotation() * local);
    ray.origin = transform().position() + ray.direction * (nearClip / glm::length(local));
    return ray;
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const {
    const glm::vec4 clip = projectionMatrix(screenSize.x / screenSize.y) * viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    // A point in the camera's own plane has w 0 and cannot be divided. Behind the camera z is
    // negative and x and y come out mirrored, so test z before using them.
    if (clip.w == 0) return {0, 0, local.z};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc + 1.0f) * 0.5f * screenSize, local.z};
}

Camera* Camera::main() {
    if (!Engine::exists()) return nullptr;
    return pickActive(Engine::current().world().findComponents<Camera>());
}

Camera* Camera::current() { return currentCamera.get(); }
void Camera::setCurrent(Camera* camera) { currentCamera = camera; }

Camera* Camera::pickActive(const std::vector<Camera*>& cameras) {
    Camera* best = nullptr;
    for (Camera* camera : cameras) {
        if (!camera->isActiveAndEnabled()) continue;
        // Strictly greater keeps the first of equals: priorities 0, 5, 5 pick the second camera.
        if (!best || camera->priority > best->priority) best = camera;
    }
    return best;
}

} // namespace engine::render
