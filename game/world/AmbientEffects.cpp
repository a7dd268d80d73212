/*
 * Builds the lake's ambient effects from the handles in a LakeScenery and keeps the light shafts
 * with the camera. BuildAmbientEffects makes the group, adds components to the boat and the
 * caustic light when the lake has them, and leaves handles to both in AmbientEffects. Those two
 * objects lie outside the group, so SetActive has to reach them through the handles after
 * switching the group itself. Each frame lateUpdate compares the camera with the water level,
 * shows or hides the shafts, and moves them when the camera has gone too far.
 */
#include "game/world/AmbientEffects.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Lights.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameManager.h"
#include "game/world/AnimateCookieTexture.h"
#include "game/world/BoatBobbing.h"
#include "game/world/Floater.h"
#include "game/world/LakeScenery.h"
#include "game/world/LightBeamsControlScript.h"
#include "game/world/RayBehavior.h"
#include "game/world/SceneryModels.h"
#include "game/world/SceneryTemplates.h"

#include <cmath>

namespace game {

namespace {

using engine::Object;
using engine::World;
namespace render = engine::render;

constexpr float kEffectsWaterLevel = GameManager::waterLevel;
// The shafts run from just under the surface down and away from the sun.
const glm::vec3 kShaftDirection = glm::normalize(glm::vec3(-0.35f, -1.0f, -0.5f));
constexpr float kShaftLength = 45.0f;

void BuildFloater(World& world, Object* parent, const char* name, render::MeshPtr mesh, const glm::vec3& at, float floatHeight,
                  bool round) {
    Object* floating = world.create(name, parent);
    floating->transform().setPosition(at);
    // The yaw comes from the x position, so the pieces lie at different angles yet the same way on
    // each build.
    floating->transform().setEulerAngles({0, at.x * 13.0f, 0});
    floating->addComponent<render::MeshRenderer>(std::move(mesh), render::makeMaterial("Standard"));
    if (round) floating->addComponent<engine::SphereCollider>(0.55f);
    else floating->addComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(3.2f, 0.44f, 0.44f));
    auto* body = floating->addComponent<engine::RigidBody>();
    body->drag = 1.2f;
    body->angularDrag = 1.5f;
    auto* floater = floating->addComponent<Floater>();
    floater->waterLevel = kEffectsWaterLevel;
    floater->floatHeight = floatHeight;
    floater->bounceDamp = 0.08f;
}

void BuildBeams(World& world, Object* group, AmbientEffects& effects) {
    Object* beams = world.create("Light Beams", group);
    Object* source = world.create("Shaft Source", beams);
    source->transform().setLocalPosition({0, kEffectsWaterLevel - 0.5f, 0});
    Object* target = world.create("Shaft Target", beams);
    // The direction is normalized, so the target is exactly 45 units from the source: about 38.4
    // down, 13.4 toward -x and 19.2 toward -z.
    target->transform().setLocalPosition(glm::vec3(0, kEffectsWaterLevel - 0.5f, 0) + kShaftDirection * kShaftLength);
    auto* script = beams->addComponent<LightBeamsControlScript>();
    script->SourceObject = source;
    script->TargetObject = target;
    script->RayPrefab = kLightRayTemplate;
    script->RayColor = {0.85f, 0.96f, 1.0f, 1.0f};
    script->PositionRange = {30, 0, 30};
    script->RadiusA = 1.0f;
    script->RadiusB = 1.35f;
    script->WidthA = 2.0f;
    script->WidthB = 6.0f;
    script->FadeSpeed = 0.8f;
    effects.beams = beams;
    effects.beamsScript = script;
    // Above water the shafts are not seen; they start when the camera first goes under.
    beams->setActive(false);
}

} // namespace

AmbientEffects* AmbientEffects::Find() {
    // Gives null before an engine exists, so callers have to test the result.
    return engine::Engine::exists() ? engine::Engine::current().world().findComponent<AmbientEffects>(true) : nullptr;
}

void AmbientEffects::SetActive(bool active) {
    object().setActive(active);
    if (BoatBobbing* bob = boatBobbing.get()) {
        // Until the boat's start has run, initialPosition is still zero, and resting the boat
        // there would throw it to the world origin.
        bob->setEnabled(active);
        // Off is a calm lake: the boat rests where it started.
        if (!active && bob->started()) bob->transform().setPosition(bob->initialPosition);
    }
    if (AnimateCookieTexture* cookie = caustics.get()) cookie->setEnabled(active);
}

bool AmbientEffects::IsActive() const { return object().activeSelf(); }

void AmbientEffects::lateUpdate() {
    const Object* eye = camera.get();
    Object* shafts = beams.get();
    if (!eye || !shafts) return;
    const glm::vec3 at = eye->transform().position();
    const bool under = at.y < kEffectsWaterLevel;
    if (shafts->activeSelf() != under) shafts->setActive(under);
    if (!under) return;
    const glm::vec3 centre = shafts->transform().position();
    // Only the horizontal distance counts, so diving deeper never moves the shafts. With the
    // default 60, a camera 36 and 48 units off in x and z is exactly at the limit and they stay.
    if (glm::length(glm::vec2(at.x - centre.x, at.z - centre.z)) <= beamsFollowDistance) return;
    // Ahead of the view a little, so the shafts are seen rather than swum out of.
    const glm::vec3 ahead = at + eye->transform().forward() * 15.0f;
    // The height stays 0 because source and target carry the water level in their own local
    // positions. A camera looking straight down adds nothing in x and z, so the shafts then land
    // right on it.
    shafts->transform().setPosition({ahead.x, 0, ahead.z});
    if (const LightBeamsControlScript* script = beamsScript.get()) {
        for (const auto& ray : script->rays) {
            if (RayBehavior* r = ray.get()) r->Reset();
        }
    }
}

void BuildAmbientEffects(World& world, Object* root, LakeScenery& lake) {
    Object* group = world.create("Effects", root);
    auto* effects = group->addComponent<AmbientEffects>();
    effects->camera = lake.mainCamera;
    if (Object* boat = lake.boat.get()) {
        auto* bob = boat->addComponent<BoatBobbing>();
        // The boat swings 0.2 either way, and a frequency of 1.1 radians a second makes one wave
        // about 5.7 seconds.
        bob->amplitude = 0.2f;
        bob->frequency = 1.1f;
        effects->boatBobbing = bob;
        const glm::vec3 b = boat->transform().position();
        BuildFloater(world, group, "Buoy", SceneryModels::Buoy(), b + glm::vec3(7, 1.0f, 10), 0.6f, true);
        BuildFloater(world, group, "Driftwood", SceneryModels::Driftwood(), b + glm::vec3(-9, 1.0f, 6), 0.35f, false);
    }
    BuildBeams(world, group, *effects);
    if (Object* light = lake.causticLight.get()) {
        auto* cookie = light->addComponent<AnimateCookieTexture>();
        // The light's own cookies become the animation frames; with an empty list
        // AnimateCookieTexture starts no cycling.
        if (auto* caustics = light->getComponent<render::CausticsLight>()) cookie->textures = caustics->cookies;
        cookie->fps = 12;
        cookie->animMode = AnimMode::forwards;
        effects->caustics = cookie;
    }
}

} // namespace game
