#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Object;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f; // along the cast, from its origin to where the ray or sphere stops
    Collider* collider = nullptr;
    Object* object = nullptr;
};

// Whether queries see trigger colliders.
enum class TriggerQuery { Ignore, Collide };

} // namespace engine
