/*
 * Builds the spearguns, the harpoon and its bubble effects in code and registers a builder for
 * each under a template path. Register only stores the builders; the objects come into being when
 * a template is built. A gun is assembled in a fixed child order and then rigged for animation,
 * while the projectile carries only the paths of its trail, impact and muzzle effects, which ties
 * the two sides together through the constants in SpeargunModels.
 */
#include "game/spearfishing/SpeargunModels.h"

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/spearfishing/BubbleBurst.h"
#include "game/spearfishing/HarpoonProjectile.h"
#include "game/spearfishing/SpeargunAnimations.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {

namespace {

namespace render = engine::render;
using engine::Object;

const glm::vec4 kSteel{0.72f, 0.74f, 0.78f, 1.0f};
const glm::vec4 kRubber{0.12f, 0.12f, 0.14f, 1.0f};
const glm::vec4 kBubble{0.85f, 0.95f, 1.0f, 0.7f};
constexpr float kSpearRadius = 0.012f;
constexpr float kSpearLength = 1.1f;

// Colours are given to the meshes, so one material can serve the steel, rubber and stock of a
// whole gun.
render::MaterialPtr Shiny() {
    auto material = render::makeMaterial("Standard");
    material->setFloat("_Glossiness", 0.6f);
    return material;
}

// A part along the model's +Z, the way the speargun points.
Object* Part(engine::World& world, Object* parent, const char* name, render::MeshPtr mesh, const render::MaterialPtr& material,
             glm::vec3 position, bool alongZ) {
    Object* part = world.create(name, parent);
    part->addComponent<render::MeshRenderer>(std::move(mesh), material);
    part->transform().setLocalPosition(position);
    // The quarter turn about X lays a cylinder's length along Z, where the gun points; boxes are
    // already sized along the axes and need none.
    if (alongZ) part->transform().setLocalEulerAngles({90, 0, 0});
    return part;
}

render::MeshPtr SpearMesh() { return render::MeshKit::cylinder(kSpearRadius, kSpearLength, 6, kSteel); }

// Grade 1 is a short grey wooden gun; each grade is longer, and the stock warms toward gold.
glm::vec4 StockColor(int grade) {
    // Runs from 0 at grade 1 to 1 at grade 8, so grade 4 gives 3/7, about 0.43. The cast keeps
    // this from becoming an integer division.
    const float t = static_cast<float>(grade - 1) / (SpeargunModels::kGrades - 1);
    const glm::vec4 wood{0.42f, 0.28f, 0.16f, 1.0f};
    const glm::vec4 gold{0.95f, 0.74f, 0.2f, 1.0f};
    return glm::mix(wood, gold, t);
}

Object* BuildGun(engine::World& world, Object* parent, int grade, const std::string& name) {
    // From 0.95 units at grade 1 to 1.65 at grade 8. The muzzle and the bands are placed from this
    // length, so they follow it.
    const float barrel = 0.85f + 0.1f * static_cast<float>(grade);
    auto material = Shiny();
    Object* gun = world.create(name, parent);
    // The muzzle first and the loaded spear inside it: the speargun finds them by order.
    Object* muzzle = world.create("Muzzle", gun);
    muzzle->transform().setLocalPosition({0, 0.03f, barrel});
    // The spear's centre sits 0.495 behind the muzzle and half its length is 0.55, so the tip
    // sticks out by 0.055.
    Part(world, muzzle, "Loaded Spear", SpearMesh(), material, {0, 0, -kSpearLength * 0.45f}, true);
    Object* body = world.create("Body", gun);
    Part(world, body, "Barrel", render::MeshKit::cylinder(0.04f, barrel, 10, StockColor(grade)), material, {0, 0, barrel * 0.5f}, true);
    Part(world, body, "Grip", render::MeshKit::box({0.05f, 0.18f, 0.07f}, kRubber), material, {0, -0.1f, 0.05f}, false);
    Part(world, body, "Butt", render::MeshKit::box({0.08f, 0.09f, 0.16f}, kRubber), material, {0, 0, -0.06f}, false);
    // More rubber bands on the better guns: more power.
    const int bands = std::clamp(1 + grade / 3, 1, 3);
    // The integer division gives grades 1 and 2 one band, grades 3 to 5 two, and grades 6 to 8
    // three.
    std::vector<Object*> bandParts;
    for (int i = 0; i < bands; ++i) {
        bandParts.push_back(Part(world, body, "Band", render::MeshKit::box({0.1f, 0.02f, 0.05f}, kRubber), material,
                                 {0, 0.05f, barrel * (0.55f + 0.12f * static_cast<float>(i))}, false));
    }
    // The pose records where a part stands when it is added, so everything must be in place before
    // rigging. The bands are passed apart from the muzzle and body because they hang under the
    // body and already move with it.
    SpeargunAnimations::Rig(*gun, {muzzle, body}, bandParts);
    return gun;
}

render::ParticleSystem* Bubbles(engine::World& world, Object* parent, const char* name) {
    Object* holder = world.create(name, parent);
    auto* particles = holder->addComponent<render::ParticleSystem>();
    particles->startColor = kBubble;
    // The same colour with zero alpha, so a bubble fades out without changing its tint.
    particles->endColor = {kBubble.r, kBubble.g, kBubble.b, 0.0f};
    // Upward, against the usual direction, so the bubbles rise.
    particles->gravity = {0, 1.5f, 0};
    particles->startSize = 0.06f;
    particles->lifetime = 1.2f;
    return particles;
}

Object* BuildProjectile(engine::World& world, Object* parent) {
    Object* spear = world.create("Harpoon Projectile", parent);
    // Casts never meet the spear itself.
    spear->setLayer(engine::PhysicsLayers::kIgnoreRaycast);
    auto* collider = spear->addComponent<engine::SphereCollider>(0.25f);
    // A trigger: the spear passes through what it does not strike instead of bouncing off.
    collider->setTrigger(true);
    auto* body = spear->addComponent<engine::RigidBody>();
    // Without gravity the spear does not sink away from the line it was shot along.
    body->setUseGravity(false);
    auto* script = spear->addComponent<HarpoonProjectile>();
    // These are template paths, not objects, so they must match the ones Register adds.
    script->projectileParticle = SpeargunModels::kTrail;
    script->impactParticle = SpeargunModels::kImpact;
    script->muzzleParticle = SpeargunModels::kMuzzle;
    Part(world, spear, "Spear", SpearMesh(), Shiny(), {0, 0, 0}, true);
    return spear;
}

Object* BuildTrail(engine::World& world, Object* parent) {
    Object* trail = world.create("Harpoon Trail", parent);
    auto* bubbles = Bubbles(world, trail, "Bubble Trail");
    bubbles->emissionRate = 120;
    bubbles->startSpeed = 0.3f;
    return trail;
}

Object* BuildBurst(engine::World& world, Object* parent, const char* name, int count, float speed) {
    Object* burst = world.create(name, parent);
    auto* bubbles = Bubbles(world, burst, "Bubbles");
    bubbles->startSpeed = speed;
    bubbles->emitRadius = 0.1f;
    // The number of bubbles goes to BubbleBurst, whereas the trail sets an emission rate on its
    // particle system.
    bubbles->object().addComponent<BubbleBurst>()->count = count;
    return burst;
}

} // namespace

void SpeargunModels::Register(engine::Templates& templates) {
    const auto add = [&templates](const std::string& path, engine::Templates::Builder builder) { templates.add(path, std::move(builder)); };
    for (int grade = 1; grade <= kGrades; ++grade) {
        const std::string name = "Speargun" + std::to_string(grade);
        // Grade and name are captured by value because the builder runs after this loop has moved
        // on. Grade 3 is registered as "Models/Spearguns/Speargun3".
        add("Models/Spearguns/" + name, [grade, name](engine::World& world, Object* parent) { return BuildGun(world, parent, grade, name); });
    }
    add(kProjectile, BuildProjectile);
    add(kTrail, BuildTrail);
    add(kImpact, [](engine::World& world, Object* parent) { return BuildBurst(world, parent, "Harpoon Impact", 40, 2.5f); });
    add(kMuzzle, [](engine::World& world, Object* parent) { return BuildBurst(world, parent, "Harpoon Muzzle", 12, 1.0f); });
}

} // namespace game
