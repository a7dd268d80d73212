#pragma once

#include <glm/glm.hpp>

namespace engine {
class Object;
class World;
} // namespace engine

namespace game {

// The water's answer to a diver going in: a burst of spray thrown up and a ring of foam
// running out flat over the surface from the point of entry. The object clears itself away
// once the last drop has faded.
class DiveSplash {
public:
    static constexpr const char* kName = "Dive Splash";
    static constexpr int kSprayCount = 60;
    static constexpr int kRingCount = 48;
    static constexpr double kLifeSeconds = 2.0;

    static engine::Object* Spawn(engine::World& world, const glm::vec3& entry);
};

} // namespace game
