#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine::render {

// CPU particles drawn as camera-facing squares: bubbles, silt, splashes. Emits at a steady
// rate and in bursts; each particle moves, falls or rises with `gravity`, and fades from
// `startColor` to `endColor` over its life.
class ParticleSystem : public Component {
public:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
    };

    int maxParticles = 500;
    float emissionRate = 0;  // particles a second
    float lifetime = 2.0f;
    float lifetimeJitter = 0.3f; // fraction of `lifetime` drawn either way
    float startSpeed = 1.0f;
    float startSize = 0.1f;
    float emitRadius = 0.0f;  // particles start inside this sphere round the object
    float spreadDegrees = 180.0f; // cone round the object's up (+Y); 180 is every direction
    float innerSpreadDegrees = 0.0f; // directions closer to up than this are left out: 90/90 is a flat ring
    glm::vec3 gravity{0.0f};
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    MaterialPtr material; // "Particles" when absent

    void awake() override;
    void update() override;

    // Emits `count` particles at once (up to the limit).
    void emit(int count);
    void clear() { particles_.clear(); }
    // Advances every particle by `dt` seconds and emits at the steady rate.
    void simulate(float dt);
    int aliveCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Two triangles a particle, facing a camera with these world axes.
    void appendBillboards(const glm::vec3& cameraRight, const glm::vec3& cameraUp, Mesh& out) const;

private:
    glm::vec3 randomDirection();

    std::vector<Particle> particles_;
    Random random_{1};
    float emitDebt_ = 0;
};

} // namespace engine::render
