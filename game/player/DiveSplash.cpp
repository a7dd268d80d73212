/*
 * Builds a splash from a parent object at the entry point and two child emitters, each of which
 * releases its whole burst at once. The caller gets the parent back, but the world destroys it
 * after two seconds, so the pointer must not be kept longer.
 */
#include "game/player/DiveSplash.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace game {

namespace {

constexpr glm::vec4 kFoam{0.92f, 0.97f, 1.0f, 0.9f};
// The same colour with zero alpha, so the foam thins out without changing hue.
constexpr glm::vec4 kFoamFaded{0.92f, 0.97f, 1.0f, 0.0f};

engine::render::ParticleSystem* AddBurst(engine::Object& splash, const char* name) {
    engine::Object* emitter = splash.world().create(name, &splash);
    auto* particles = emitter->addComponent<engine::render::ParticleSystem>();
    particles->startColor = kFoam;
    particles->endColor = kFoamFaded;
    return particles;
}

} // namespace

engine::Object* DiveSplash::Spawn(engine::World& world, const glm::vec3& entry) {
    engine::Object* splash = world.create(kName);
    splash->transform().setPosition(entry);

    auto* spray = AddBurst(*splash, "Spray");
    spray->lifetime = 1.1f;
    spray->startSpeed = 6.0f;
    spray->startSize = 0.9f;
    spray->spreadDegrees = 30.0f;
    spray->emitRadius = 0.5f;
    spray->gravity = {0, -9.8f, 0};
    spray->emit(kSprayCount);

    auto* ring = AddBurst(*splash, "Ring");
    ring->lifetime = 1.4f;
    ring->lifetimeJitter = 0.1f;
    ring->startSpeed = 3.0f;
    ring->startSize = 1.1f;
    ring->spreadDegrees = 90.0f;
    // An inner spread equal to the outer one leaves only the sideways directions, which keeps the
    // ring flat.
    ring->innerSpreadDegrees = 90.0f;
    ring->emit(kRingCount);

    // Two seconds outlast both lifetimes, 1.1 and 1.4, so no burst is cut off in view.
    world.destroyAfter(splash, kLifeSeconds);
    return splash;
}

} // namespace game
