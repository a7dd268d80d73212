#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine::render {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length
    glm::vec3 at(float distance) const { return origin + direction * distance; }
};

enum class ClearMode { Sky, SolidColor };

// A view into the world from its object's transform, looking along +Z. Several may exist;
// the enabled one with the highest priority is the active one the renderer draws.
class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    ClearMode clearMode = ClearMode::Sky;
    glm::vec4 backgroundColor{0.2f, 0.3f, 0.4f, 1.0f};
    int priority = 0;

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // `point` in pixels with the origin bottom-left, as touches are.
    Ray screenPointToRay(const glm::vec2& point, const glm::vec2& screenSize) const;
    // Pixels (origin bottom-left) and, in z, the distance in front of the camera.
    glm::vec3 worldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const;

    // The active camera of the running engine, or null.
    static Camera* main();
    // The camera that drew the last frame, or null.
    static Camera* current();
    static void setCurrent(Camera* camera);
    // The active camera among `cameras`: enabled, in an active object, highest priority,
    // the earliest created on a tie.
    static Camera* pickActive(const std::vector<Camera*>& cameras);
};

} // namespace engine::render
