/*
 * Simulates particles on the CPU and turns them into quads. update() passes the frame's time to
 * simulate(), which ages and moves the living particles, removes the expired and then has emit()
 * add what the steady rate owes. appendBillboards() only reads them, and adds to the given mesh
 * without raising its version.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::render {

void ParticleSystem::awake() {
    // A private generator seeded from the shared one keeps runs repeatable under --seed.
    random_ = Random(static_cast<std::uint64_t>(engine().random().range(0, 1 << 30)));
}

void ParticleSystem::update() { simulate(engine().clock().deltaTime()); }

glm::vec3 ParticleSystem::randomDirection() {
    const float outer = std::clamp(spreadDegrees, 0.0f, 180.0f);
    const float cosMax = std::cos(glm::radians(outer));
    const float cosMin = std::cos(glm::radians(std::clamp(innerSpreadDegrees, 0.0f, outer)));
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the sphere instead
    // of crowding them at the poles. Cosine falls as the angle grows, so the outer angle gives the
    // lower bound: 180 and 0 degrees draw from -1 to 1.
    const float cosTheta = random_.range(cosMax, cosMin);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random_.range(0.0f, glm::two_pi<float>());
    return glm::vec3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
}

void ParticleSystem::emit(int count) {
    const glm::vec3 origin = transform().position();
    const glm::quat rotation = transform().rotation();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const glm::vec3 direction = rotation * randomDirection();
        // The offset draws its own direction from the same cone as the velocity, so a narrow
        // spread also narrows where particles start.
        const glm::vec3 offset = emitRadius > 0 ? randomDirection() * random_.range(0.0f, emitRadius) : glm::vec3(0.0f);
        const float life = lifetime * (1.0f + random_.range(-lifetimeJitter, lifetimeJitter));
        // Life stays above zero even when the jitter exceeds 1, because appendBillboards() divides
        // by it.
        particles_.push_back({origin + rotation * offset, direction * startSpeed, 0.0f, std::max(life, 0.01f), startSize});
    }
}

void ParticleSystem::simulate(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removing before emitting frees places under maxParticles, and new particles stay at age 0
    // until the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    emitDebt_ += emissionRate * dt;
    // The fraction is carried over: 10 a second in steps of 0.016 s owes 0.16 each time, so the
    // seventh step reaches 1.12, emits one and keeps 0.12.
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    if (due > 0) emit(due);
}

void ParticleSystem::appendBillboards(const glm::vec3& cameraRight, const glm::vec3& cameraUp, Mesh& out) const {
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        const glm::vec4 color = glm::mix(startColor, endColor, t);
        const glm::vec3 r = cameraRight * (p.size * 0.5f);
        const glm::vec3 u = cameraUp * (p.size * 0.5f);
        const auto base = static_cast<std::uint32_t>(out.vertices.size());
        // The normal carries the corner, for the particle shader's round picture.
        const glm::vec3 corners[] = {-r - u, r - u, r + u, -r + u};
        const glm::vec3 cornerSigns[] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        for (int i = 0; i < 4; ++i) out.vertices.push_back({p.position + corners[i], cornerSigns[i], color});
        out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

} // namespace engine::render
