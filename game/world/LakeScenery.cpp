#include "game/world/LakeScenery.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/automation/Script.h"
#include "engine/render/Camera.h"
#include "engine/render/DepthOfField.h"
#include "engine/render/Lights.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/GameManager.h"
#include "game/player/CameraUnderwater.h"
#include "game/progress/DebugActions.h"
#include "game/world/FishSpawner.h"
#include "game/world/GameLayers.h"
#include "game/world/LakeModels.h"
#include "game/world/Level.h"
#include "game/world/AmbientEffects.h"
#include "game/world/GameSpace5.h"
#include "game/world/PreGameSpace.h"
#include "game/world/SceneryTemplates.h"
#include "game/world/TerrainRearranger.h"
#include "game/world/BoatBobbing.h"
#include "game/player/PlayerController.h"
#include "game/services/PlatformSDKs.h"

#include <cmath>

namespace game {

namespace {

using engine::Object;
using engine::World;
namespace render = engine::render;

constexpr float kWaterLevel = GameManager::waterLevel;
// The water volume reaches this far round the diver on each axis (the floor ring follows him
// and keeps it round him).
constexpr float kLakeHalf = 1280.0f;
// The water surface: a square kept under the camera, wide enough to reach past the fog.
constexpr float kSurfaceSize = 640.0f;
constexpr int kSurfaceCells = 110;
// Only the middle keeps those cells; further out, where the fog thickens, they widen.
constexpr int kSurfaceFineCells = 24;
constexpr int kSurfaceOuterCells = 10;
constexpr std::uint64_t kLayoutSeed = 20240611; // the lake's authored layout, the same every run

// The above-water look the lake starts with; the camera's own look switching takes over.
const glm::vec4 kSkyHaze{0.74f, 0.84f, 0.9f, 1.0f};
constexpr float kAboveFarClip = 400.0f;
// The water volume reaches from deep below the floor to a little above the surface, so a
// camera over the lake counts as above water and one high above or beyond the shore as out
// of it.
constexpr float kVolumeDepth = 150.0f;
constexpr float kVolumeHeadroom = 20.0f;

Object* addRenderer(World& world, const char* name, Object* parent, render::MeshPtr mesh, render::MaterialPtr material) {
    Object* object = world.create(name, parent);
    object->addComponent<render::MeshRenderer>(std::move(mesh), std::move(material));
    return object;
}

Object* buildSun(World& world, Object* root) {
    Object* sun = world.create("Sun", root);
    auto* light = sun->addComponent<render::DirectionalLight>();
    light->color = {1.0f, 0.95f, 0.85f};
    light->intensity = 1.05f;
    const float elevation = glm::radians(30.0f);
    const float azimuth = glm::radians(35.0f);
    const glm::vec3 toSun(std::cos(elevation) * std::sin(azimuth), std::sin(elevation), std::cos(elevation) * std::cos(azimuth));
    sun->transform().setRotation(engine::Transform::lookRotation(-toSun));
    return sun;
}

render::MaterialPtr waterMaterial() {
    auto material = render::makeMaterial("FX/Water");
    material->setColor("_RefrColor", {0.08f, 0.42f, 0.5f, 1.0f});
    material->setColor("_HorizonColor", {0.55f, 0.76f, 0.86f, 1.0f});
    material->setColor("_UnderColor", {0.12f, 0.55f, 0.66f, 1.0f});
    material->transparent = true;
    return material;
}

void buildWater(World& world, Object* root, LakeScenery& lake) {
    auto surface = render::MeshKit::widePlane(kSurfaceSize, kSurfaceCells, kSurfaceFineCells, kSurfaceOuterCells);
    auto material = waterMaterial();
    Object* top = addRenderer(world, "water_top", root, surface, material);
    top->transform().setPosition({0, kWaterLevel, 0});
    Object* bottom = addRenderer(world, "water_bottom", root, surface, material);
    bottom->transform().setPosition({0, kWaterLevel, 0});
    bottom->setActive(false);
    lake.waterTop = top;
    lake.waterBottom = bottom;
    // The lake's colour tints both faces.
    auto* level = root->addComponent<Level>();
    level->water1 = top->getComponent<render::MeshRenderer>();
    level->water2 = bottom->getComponent<render::MeshRenderer>();

    Object* volume = world.create("Water", root);
    volume->setTag("Water");
    volume->transform().setPosition({0, kWaterLevel, 0});
    auto* box = volume->addComponent<engine::BoxCollider>(glm::vec3(0, (kVolumeHeadroom - kVolumeDepth) * 0.5f, 0),
                                                          glm::vec3(2 * kLakeHalf, kVolumeDepth + kVolumeHeadroom, 2 * kLakeHalf));
    box->setTrigger(true);
    lake.waterVolume = volume;
}

// The floor: the ring of nine tiles that follows the diver, one tile template per lake, with
// the "square" it keeps ahead of him and the water volume it keeps round him.
void buildTerrain(World& world, Object* root, LakeScenery& lake) {
    GameLayers::Name(engine::PhysicsWorld::of(world.engine()).layers());
    RegisterSceneryTemplates(world.engine().templates());
    Object* tiles = world.create("Terrain", root);
    auto* ring = tiles->addComponent<TerrainRearranger>();
    for (int i = 0; i < kLakeTileTemplates; ++i) ring->terrainPref.push_back("Terrain/Lake " + std::to_string(i));
    ring->container = tiles;
    Object* square = world.create("square", root);
    square->transform().setPosition({150.0f, 14.0f, 150.0f});
    ring->square = square;
    ring->water = lake.waterVolume;
    lake.floorRing = ring;
}

// Rocks and weed on the floor, trees on the shore: each kind one shared mesh, drawn instanced.
void scatterDecorations(World& world, Object* root) {
    engine::Random random(kLayoutSeed);
    Object* group = world.create("Decorations", root);
    const auto material = render::makeMaterial("Standard");
    const render::MeshPtr rocks[3] = {LakeModels::Rock(0), LakeModels::Rock(1), LakeModels::Rock(2)};
    const auto weed = LakeModels::Weed();
    const auto tree = LakeModels::Tree();
    const auto place = [&](const char* name, const render::MeshPtr& mesh, int count, float minR, float maxR, auto accept, float scaleMin, float scaleMax) {
        for (int placed = 0, tries = 0; placed < count && tries < count * 40; ++tries) {
            const float angle = random.range(0.0f, 6.2831853f);
            const float r = std::sqrt(random.range(minR * minR, maxR * maxR));
            const float x = std::cos(angle) * r;
            const float z = std::sin(angle) * r;
            const float y = LakeModels::FloorHeight(x, z);
            if (!accept(y)) continue;
            Object* object = addRenderer(world, name, group, mesh, material);
            if (mesh == weed) object->getComponent<render::MeshRenderer>()->hideBeyond(LakeModels::kPlantsSeenTo);
            object->transform().setPosition({x, y - 0.15f, z});
            object->transform().setEulerAngles({0, random.range(0.0f, 360.0f), 0});
            object->transform().setLocalScale(glm::vec3(random.range(scaleMin, scaleMax)));
            ++placed;
        }
    };
    const auto underwater = [](float y) { return y < kWaterLevel - 1.5f; };
    for (int i = 0; i < 3; ++i) place("Rock", rocks[i], 30, 30, 150, underwater, 0.5f, 2.2f);
    place("Weed", weed, 100, 30, 120, underwater, 0.7f, 1.5f);
    // Thicker round the boat, where the diver first goes down.
    for (int i = 0; i < 3; ++i) place("Rock", rocks[i], 12, 3, 30, underwater, 0.4f, 1.6f);
    place("Weed", weed, 50, 3, 30, underwater, 0.6f, 1.3f);
    place("Tree", tree, 60, 120, 300, [](float y) { return y > kWaterLevel + 2.0f; }, 0.8f, 1.6f);
}

void buildBoat(World& world, Object* root, LakeScenery& lake) {
    auto material = render::makeMaterial("Specular");
    material->setFloat("_Glossiness", 0.35f);
    auto mesh = LakeModels::Boat();
    Object* boat = addRenderer(world, "Boat", root, mesh, material);
    // Solid to the diver swimming up under it or into its side.
    std::vector<glm::vec3> hull;
    for (const auto& vertex : mesh->vertices) hull.push_back(vertex.position);
    boat->addComponent<engine::ConvexHullCollider>(std::move(hull));
    boat->transform().setPosition({0, kWaterLevel - 0.15f, 0});
    boat->transform().setEulerAngles({0, 20, 0});
    lake.boat = boat;
}

void buildUnderwaterLife(World& world, Object* root, LakeScenery& lake) {
    Object* bubbles = world.create("Bubbles", root);
    bubbles->transform().setPosition({0, kWaterLevel - 8.0f, 4});
    auto* particles = bubbles->addComponent<render::ParticleSystem>();
    particles->emissionRate = 18;
    particles->lifetime = 5;
    particles->startSpeed = 0.5f;
    particles->spreadDegrees = 25;
    particles->emitRadius = 9;
    particles->gravity = {0, 0.3f, 0}; // they rise ever faster, as bubbles do
    particles->startSize = 0.5f;
    particles->startColor = {0.85f, 0.95f, 1.0f, 0.7f};
    particles->endColor = {0.85f, 0.95f, 1.0f, 0.0f};

    Object* caustics = world.create("Caustic Light", root);
    auto* light = caustics->addComponent<render::CausticsLight>();
    light->cookies = render::makeCausticsCookies(16, 64);
    light->framesPerSecond = 12;
    light->surfaceHeight = kWaterLevel;
    light->tileSize = 9;
    light->intensity = 0.9f;
    caustics->setActive(false);
    lake.causticLight = caustics;
}

void buildCamera(World& world, Object* root, LakeScenery& lake) {
    Object* cameraObject = world.create("Main Camera", root);
    cameraObject->setTag("MainCamera");
    auto* camera = cameraObject->addComponent<render::Camera>();
    camera->fieldOfView = 55;
    camera->farClip = kAboveFarClip;
    lake.mainCamera = cameraObject;
    lake.AddUnderwaterLook(*cameraObject);
}

} // namespace

LakeScenery* LakeScenery::Find() {
    return engine::Engine::exists() ? engine::Engine::current().world().findComponent<LakeScenery>(true) : nullptr;
}

void LakeScenery::lateUpdate() {
    if (engine::Component* scenery = diverScenery.get()) {
        const auto* ring = dynamic_cast<const TerrainRearranger*>(floorRing.get());
        if (!scenery->enabled() && ring && ring->isInit) scenery->setEnabled(true);
        // The scenery starts in the first lake's colours; the player's own lake keeps its.
        if (scenery->started() && !sceneryColoursKept_) {
            sceneryColoursKept_ = true;
            const PlatformSDKs* platform = PlatformSDKs::Instance();
            Level* level = object().getComponent<Level>();
            if (level && platform && platform->PlayerInfo) level->SetLevelColors(platform->PlayerInfo->Lake());
        }
    }
    const Object* camera = mainCamera.get();
    if (!camera) return;
    // Whole cells at a time, so the facets of the waves stay where they are.
    constexpr float cell = kSurfaceSize / kSurfaceCells;
    const glm::vec3 eye = camera->transform().position();
    const glm::vec3 centre(std::round(eye.x / cell) * cell, kWaterLevel, std::round(eye.z / cell) * cell);
    for (Object* surface : {waterTop.get(), waterBottom.get()}) {
        if (surface) surface->transform().setPosition(centre);
    }
}

void LakeScenery::AddUnderwaterLook(Object& camera) {
    if (!camera.getComponent<render::DepthOfField>()) camera.addComponent<render::DepthOfField>()->setEnabled(false);
    // A small solid probe that the water volume's trigger notices; casts and the diver's
    // sweeps pass through it (the layer is set before the probe joins the world).
    camera.setLayer(engine::PhysicsLayers::kIgnoreRaycast);
    // A kinematic body, because triggers only report things that move by physics' reckoning.
    camera.addComponent<engine::RigidBody>()->setKinematic(true);
    camera.addComponent<engine::SphereCollider>(0.1f);
    auto* look = camera.addComponent<CameraUnderwater>();
    look->aboveWaterMesh = waterTop;
    look->belowWaterMesh = waterBottom;
    look->causticLight = causticLight;
}

void LakeScenery::PlaceCameraAtBoat() {
    Object* cam = mainCamera.get();
    Object* hull = boat.get();
    if (!cam || !hull) return;
    const engine::Transform& b = hull->transform();
    const glm::vec3 eye = b.position() - b.forward() * 10.0f + b.right() * 5.0f + glm::vec3(0, 3.6f, 0);
    cam->transform().setPosition(eye);
    cam->transform().lookAt(b.position() + b.forward() * 14.0f + glm::vec3(0, 1.2f, 0));
}

void BuildLakeScenery(World& world) {
    Object* root = world.create("Lake");
    auto* lake = root->addComponent<LakeScenery>();
    if (auto* renderer = render::Renderer::current()) {
        renderer->settings.fog = {true, kSkyHaze, 200.0f, 300.0f};
        renderer->settings.skyHorizon = kSkyHaze;
        renderer->settings.skyZenith = {0.2f, 0.45f, 0.8f, 1.0f};
    }
    buildSun(world, root);
    buildWater(world, root, *lake);
    buildTerrain(world, root, *lake);
    scatterDecorations(world, root);
    buildBoat(world, root, *lake);
    buildUnderwaterLife(world, root, *lake);
    buildCamera(world, root, *lake);
    BuildAmbientEffects(world, root, *lake);
    lake->PlaceCameraAtBoat();
}

void AttachLakeToDiver(World& world, GameManager& manager) {
    Object* diver = manager.player.get();
    LakeScenery* lake = world.findComponent<LakeScenery>(true);
    if (!diver || !lake) return;
    Object* scenery = world.create("Scenery", &lake->object());
    auto* space = diver->addComponent<PreGameSpace>();
    space->DecorContainer = scenery;
    space->setEnabled(false);
    lake->diverScenery = space;
    diver->addComponent<GameSpace5>();
    for (const char* creature : {"env/creatures/Jellyfish", "env/creatures/Moon Jellyfish", "env/creatures/Silver Shoal"}) {
        space->LoadTemplate(creature, 0);
    }
    // The seated diver rides the waves with the boat until he is in the water.
    if (Object* boat = lake->boat.get()) {
        if (auto* bob = boat->getComponent<BoatBobbing>()) {
            bob->riders.emplace_back(diver);
            bob->riding = [controller = manager.playerController] { return controller && !controller->finishedDiving; };
        }
    }
}

namespace {

// The words as finite numbers, or what is wrong with them.
std::optional<std::string> ParseFinite(const std::vector<std::string>& args, std::size_t count, float* values) {
    if (args.size() != count) return "takes " + std::to_string(count) + " numbers";
    for (std::size_t i = 0; i < count; ++i) {
        const auto n = engine::parseNumber(args[i]);
        if (!n || !std::isfinite(*n)) return "\"" + args[i] + "\" is not a number";
        values[i] = static_cast<float>(*n);
    }
    return std::nullopt;
}

} // namespace

void AddLakeDebugActions(DebugActions& actions) {
    actions.Add("camera", "X Y Z PITCH YAW", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        float values[5];
        if (args.size() != 5) return "takes a position and two angles";
        if (auto error = ParseFinite(args, 5, values)) return error;
        LakeScenery* lake = LakeScenery::Find();
        Object* cam = lake ? lake->mainCamera.get() : nullptr;
        if (!cam) return "there is no lake camera";
        cam->transform().setPosition({values[0], values[1], values[2]});
        cam->transform().setEulerAngles({values[3], values[4], 0});
        return std::nullopt;
    });
    // Every fish of the lake gathered into one school around a point, all heading one way, to
    // look at them together (the water's fog hides anything farther than a few body lengths).
    actions.Add("school", "X Y Z", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        float at[3];
        if (auto error = ParseFinite(args, 3, at)) return error;
        const GameManager* manager = GameManager::Instance();
        const FishSpawner* spawner = manager ? manager->fishSpawner.get() : nullptr;
        if (!spawner || spawner->fishes.empty()) return "there are no fish";
        const auto count = static_cast<float>(spawner->fishes.size());
        float i = 0;
        for (const auto& fish : spawner->fishes) {
            if (!fish) continue;
            // A sunflower spiral: evenly spread, nobody inside anybody.
            const float angle = i * 2.3999632f;
            const float radius = 2.5f + 9.0f * std::sqrt((i + 0.5f) / count);
            const float lift = 1.2f * std::sin(i * 1.7f);
            const float y = std::min(at[1] + lift, GameManager::kSpawnerWaterLevel - 10);
            fish->transform().setPosition({at[0] + std::cos(angle) * radius, y, at[2] + std::sin(angle) * radius});
            fish->transform().setEulerAngles({0, 90 + 12 * std::sin(i * 2.9f), 0});
            ++i;
        }
        return std::nullopt;
    });
    // An empty lake, for watching the diver alone (no bites, no chases) until the next lake load.
    actions.Add("clear-fish", "", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (!args.empty()) return "takes no arguments";
        GameManager* manager = GameManager::Instance();
        FishSpawner* spawner = manager ? manager->fishSpawner.get() : nullptr;
        if (!spawner) return "there is no fish spawner";
        spawner->UnloadFishes();
        return std::nullopt;
    });
}

} // namespace game
