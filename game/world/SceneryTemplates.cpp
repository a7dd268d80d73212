/*
 * Registers, under resource paths, the functions that build decorations, creatures, lake floor
 * tiles and light rays. Registration mostly stores lambdas; objects are created when a template is
 * run with a world and a parent. Meshes are made on the first such run and kept in a `SharedLook`,
 * which the lambdas hold through a shared pointer, so later copies reuse them. Tile and ray
 * materials are instead made during registration. `RegisterSceneryTemplates` is the way in and
 * does its work once per registry.
 */
#include "game/world/SceneryTemplates.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "game/world/BoatBobbing.h"
#include "game/world/GameLayers.h"
#include "game/world/LakeFloorTile.h"
#include "game/world/RayBehavior.h"
#include "game/world/RotateBehaviour.h"
#include "game/world/SceneryModels.h"
#include "game/progress/TerrainMaterials.h"
#include "game/world/decor.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace game {

namespace {

using engine::Object;
using engine::World;
namespace render = engine::render;
using MeshMaker = std::function<render::MeshPtr()>;

// A mesh and material made on first use and shared by every copy afterwards.
struct SharedLook {
    MeshMaker make;
    render::MeshPtr mesh;
    render::MaterialPtr material;
    const render::MeshPtr& Mesh() {
        // Nothing is built until a copy needs it, so registering a template costs no mesh work.
        if (!mesh) mesh = make();
        return mesh;
    }
    const render::MaterialPtr& Material() {
        if (!material) {
            // Copies share this one material, so a change made through one of them shows on the
            // others.
            material = render::makeMaterial("Standard");
            material->setFloat("_Glossiness", 0.15f);
        }
        return material;
    }
};

// Returns a shared pointer because template functions capture by value: copying the function still
// leads to the same cached mesh and material.
std::shared_ptr<SharedLook> Look(MeshMaker make) {
    auto look = std::make_shared<SharedLook>();
    look->make = std::move(make);
    return look;
}

void AddDecoration(engine::Templates& templates, const std::string& path, MeshMaker make, const glm::vec3& footprint) {
    auto look = Look(std::move(make));
    // Keeps what follows the last slash, so "env/grass/Grass 01" names its objects "Grass 01". A
    // path without a slash is used whole, as npos + 1 wraps to 0.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    templates.add(path, [look, name, footprint](World& world, Object* parent) {
        Object* object = world.create(name, parent);
        object->setTag("dec_par");
        object->setLayer(engine::PhysicsLayers::kIgnoreRaycast);
        object->addComponent<render::MeshRenderer>(look->Mesh(), look->Material());
        // Raised by half its height so the box stands on y 0: a footprint of {6, 3, 6} covers
        // heights 0 to 3. As a trigger it reports overlaps without blocking movement.
        auto* trigger = object->addComponent<engine::BoxCollider>(glm::vec3(0, footprint.y * 0.5f, 0), footprint);
        trigger->setTrigger(true);
        object->addComponent<decor>();
        return object;
    });
}

void AddDecorations(engine::Templates& templates) {
    AddDecoration(templates, "env/corals/Coral 03 Small Prefab", [] { return SceneryModels::Coral(0); }, {6, 3, 6});
    AddDecoration(templates, "env/corals/Coral 04 Small Prefab", [] { return SceneryModels::Coral(1); }, {6, 2, 6});
    for (int i = 0; i < 6; ++i) {
        // Paths count from 1 and variants from 0, so "Grass 01" is variant 0. `i` is captured by
        // value because the mesh is made long after this loop has ended.
        AddDecoration(templates, "env/grass/Grass 0" + std::to_string(i + 1), [i] { return SceneryModels::Grass(i); }, {8, 1.5f, 8});
    }
    for (int i = 0; i < 2; ++i) {
        AddDecoration(templates, "env/rocks/Rock Group 0" + std::to_string(i + 1), [i] { return SceneryModels::SeaRock(i); }, {5, 2, 5});
    }
    for (int i = 0; i < 7; ++i) {
        AddDecoration(templates, "env/seaweeds/Seaweed 0" + std::to_string(i + 1), [i] { return SceneryModels::Seaweed(i); }, {5, 4, 5});
    }
}

// Drifting life, never on the fish layer and never a fish: the spear and the spawner pass it by.
void AddCreatures(engine::Templates& templates) {
    for (const bool moon : {false, true}) {
        // Each pass makes its own look, so the two kinds don't share a mesh or a material.
        auto look = Look([moon] { return SceneryModels::Jellyfish(moon); });
        const std::string name = moon ? "Moon Jellyfish" : "Jellyfish";
        templates.add("env/creatures/" + name, [look, name, moon](World& world, Object* parent) {
            Object* jelly = world.create(name, parent);
            jelly->setTag("enemy_par");
            jelly->addComponent<render::MeshRenderer>(look->Mesh(), look->Material());
            auto* bob = jelly->addComponent<BoatBobbing>();
            bob->amplitude = moon ? 0.8f : 1.3f;
            bob->frequency = moon ? 0.9f : 0.6f;
            // The opposite signs make the two kinds spin in opposite directions.
            jelly->addComponent<RotateBehaviour>()->RotationAmount = {0, moon ? -14.0f : 9.0f, 0};
            return jelly;
        });
    }
    auto fish = Look([] { return SceneryModels::ShoalFish(); });
    templates.add("env/creatures/Silver Shoal", [fish](World& world, Object* parent) {
        Object* shoal = world.create("Silver Shoal", parent);
        shoal->setTag("enemy_par");
        // Only the parent turns and the fish are carried round as its children. At 28 degrees a
        // second a full circle takes about 13 seconds.
        shoal->addComponent<RotateBehaviour>()->RotationAmount = {0, 28, 0};
        constexpr int kFish = 14;
        for (int i = 0; i < kFish; ++i) {
            const float a = glm::radians(360.0f * i / kFish);
            // Puts the fish on three circles in turn, with radii 2.2, 2.9 and 3.6.
            const float r = 2.2f + 1.4f * static_cast<float>(i % 3) / 2.0f;
            Object* one = world.create("Shoal Fish", shoal);
            one->transform().setLocalPosition({r * std::cos(a), 0.6f * std::sin(i * 2.3f), r * std::sin(a)});
            // Nose along the circle, the way the shoal turns.
            one->transform().setLocalEulerAngles({0, -glm::degrees(a), 0});
            one->addComponent<render::MeshRenderer>(fish->Mesh(), fish->Material());
        }
        return shoal;
    });
}

// The name completes the terrain's material path, such as "env/terrain/Sand", and the palette is
// copied to each tile.
struct GroundKind {
    const char* name;
    GroundPalette palette;
};

// Sand, rock, reef and mud floors; the lakes take them in turn.
const GroundKind kGrounds[4] = {
    {"Sand", {{0.8f, 0.74f, 0.54f}, {0.5f, 0.52f, 0.36f}, {0.48f, 0.46f, 0.42f}}},
    {"Rock", {{0.62f, 0.6f, 0.55f}, {0.36f, 0.38f, 0.36f}, {0.3f, 0.3f, 0.3f}}},
    {"Reef", {{0.88f, 0.8f, 0.68f}, {0.6f, 0.5f, 0.5f}, {0.55f, 0.42f, 0.4f}}},
    {"Mud", {{0.55f, 0.5f, 0.36f}, {0.32f, 0.33f, 0.22f}, {0.36f, 0.32f, 0.25f}}},
};

constexpr int kClumpsPerTile = 12;

void AddTiles(engine::Templates& templates) {
    // The looks the developer panel can give the tiles instead of their own.
    RegisterTerrainMaterials(render::MaterialLibrary::shared());
    auto grass = Look([] { return SceneryModels::SeaGrass(); });
    for (int lake = 0; lake < kLakeTileTemplates; ++lake) {
        // Lakes beyond the fourth start over: lake 5 gets the rock floor, as lake 1 does.
        const GroundKind& ground = kGrounds[lake % 4];
        // Made once per lake and shared by its tiles, while the sea-grass look is shared across
        // the lakes.
        auto material = render::makeMaterial("Standard");
        material->setFloat("_Glossiness", 0.05f);
        material->setFloat("_FlatShading", 1);
        // `ground` is a reference, but capturing it by value copies the whole entry into the
        // function.
        templates.add("Terrain/Lake " + std::to_string(lake), [ground, material, grass](World& world, Object* parent) {
            Object* tile = world.create("Lake Floor", parent);
            tile->setLayer(GameLayers::kPlane);
            auto* floor = tile->addComponent<LakeFloorTile>();
            floor->palette = ground.palette;
            auto* terrain = tile->addComponent<render::Terrain>();
            terrain->anchor = render::Terrain::Anchor::Corner;
            terrain->materialPath = std::string("env/terrain/") + ground.name;
            terrain->material = material;
            tile->addComponent<engine::HeightfieldCollider>();
            // Meadows of sea-grass in a few clumps, the same on every tile: the ground under
            // them changes from place to place.
            engine::Random layout(0x5eaf100u);
            for (int i = 0; i < kClumpsPerTile; ++i) {
                // Clump centres keep 20 from the near edges, and tufts stray at most 6 more, so
                // they stand between 14 and 286. The draws form one seeded sequence: adding or
                // removing one shifts the tufts that follow.
                const glm::vec2 clump(layout.range(20.0f, 280.0f), layout.range(20.0f, 280.0f));
                for (int k = 0; k < 2; ++k) {
                    Object* tuft = world.create("Sea Grass", tile);
                    tuft->transform().setLocalPosition({clump.x + layout.range(-6.0f, 6.0f), 0, clump.y + layout.range(-6.0f, 6.0f)});
                    tuft->transform().setLocalEulerAngles({0, layout.range(0.0f, 360.0f), 0});
                    tuft->addComponent<render::MeshRenderer>(grass->Mesh(), grass->Material());
                    // The floor receives handles to its tufts, 24 in all from 12 clumps of two.
                    floor->foliage.emplace_back(tuft);
                }
            }
            return tile;
        });
    }
}

void AddLightRay(engine::Templates& templates) {
    // One material can serve every ray because each ray's colour and fade are set on its own line
    // renderer. It must be transparent for the changing alpha to show.
    auto material = render::makeMaterial("Unlit");
    material->transparent = true;
    templates.add(kLightRayTemplate, [material](World& world, Object* parent) {
        Object* ray = world.create("Light Ray", parent);
        ray->addComponent<render::LineRenderer>()->material = material;
        auto* anim = ray->addComponent<engine::ClipPlayer>();
        // `RayBehavior` looks for this player on its own object and binds the fade only if the
        // clip has the expected name, so the two belong together.
        anim->clip = RayBehavior::AlphaClip();
        ray->addComponent<RayBehavior>();
        return ray;
    });
}

} // namespace

void RegisterSceneryTemplates(engine::Templates& templates) {
    // The light ray is added last, so finding it means the other templates were registered too,
    // and a repeated call changes nothing. Keep `AddLightRay` at the end if more groups are added.
    if (templates.has(kLightRayTemplate)) return;
    AddDecorations(templates);
    AddCreatures(templates);
    AddTiles(templates);
    AddLightRay(templates);
}

} // namespace game
