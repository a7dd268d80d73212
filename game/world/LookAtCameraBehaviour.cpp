/*
 * Each frame aims its object at the current camera's position, taken at the object's own height,
 * so it turns without tilting.
 */
#include "game/world/LookAtCameraBehaviour.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/world/LookAtBehaviour.h"

namespace game {

void LookAtCameraBehaviour::update() {
    const engine::render::Camera* camera = engine::render::Camera::current();
    if (!camera) return;
    const glm::vec3 eye = camera->transform().position();
    LookAtBehaviour::Face(object(), {eye.x, transform().position().y, eye.z});
}

} // namespace game
