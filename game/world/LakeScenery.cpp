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
#include "engine/render/Terrain.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/GameManager.h"
#include "game/player/CameraUnderwater.h"
#include "game/progress/DebugActions.h"
#include "game/world/FishSpawner.h"
#include "game/world/GameLayers.h"
#include "game/world/LakeModels.h"
#include "game/world/Level.h"

#include <cmath>

namespace game {

namespace {

using engine::Object;
using engine::World;
namespace render = engine::render;

constexpr float kWaterLevel = GameManager::waterLevel;
// The floor reaches this far from the boat on each axis: far enough that a lake full of fish
// finds deep water around the diver wherever the spawner draws its places.
constexpr float kLakeHalf = 1280.0f;
// Finely meshed round the boat, where the diver dives and the view from the boat looks; coarse
// beyond, where fog hides all detail (and the floor there has none to lose).
constexpr float kNearHalf = 320.0f;
constexpr float kNearCell = 5.0f;
constexpr float kFarCell = 20.0f;
// The water surface: a square kept under the camera, wide enough to reach past the fog.
constexpr float kSurfaceSize = 640.0f;
constexpr int kSurfaceCells = 110;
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
    auto surface = render::MeshKit::plane({kSurfaceSize, kSurfaceSize}, kSurfaceCells);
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

struct FloorPiece {
    const char* name;
    glm::vec2 min;
    glm::vec2 max;
    float cell;
};

// The fine square round the boat and the four coarse strips around it, edge to edge.
constexpr FloorPiece kFloorPieces[] = {
    {"Lake Floor", {-kNearHalf, -kNearHalf}, {kNearHalf, kNearHalf}, kNearCell},
    {"Lake Floor North", {-kLakeHalf, kNearHalf}, {kLakeHalf, kLakeHalf}, kFarCell},
    {"Lake Floor South", {-kLakeHalf, -kLakeHalf}, {kLakeHalf, -kNearHalf}, kFarCell},
    {"Lake Floor West", {-kLakeHalf, -kNearHalf}, {-kNearHalf, kNearHalf}, kFarCell},
    {"Lake Floor East", {kNearHalf, -kNearHalf}, {kLakeHalf, kNearHalf}, kFarCell},
};

// The piece's heights, row by row. Along the fine square's rim only every fourth sample is
// shared with the coarse neighbour; those between follow the coarse edge, so the two meet
// without cracks, to the eye and to the diver alike.
std::vector<float> floorHeights(const FloorPiece& piece, int columns, int rows) {
    std::vector<float> heights(static_cast<std::size_t>(columns) * rows);
    const auto at = [&](int c, int r) -> float& { return heights[static_cast<std::size_t>(r) * columns + c]; };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) at(c, r) = LakeModels::FloorHeight(piece.min.x + c * piece.cell, piece.min.y + r * piece.cell);
    }
    const int step = static_cast<int>(kFarCell / piece.cell);
    if (step <= 1) return heights;
    const auto blend = [&](int count, auto sample) {
        for (int i = 0; i < count; ++i) {
            const int from = i / step * step;
            if (from == i) continue;
            const float t = static_cast<float>(i - from) / step;
            sample(i) = glm::mix(sample(from), sample(std::min(from + step, count - 1)), t);
        }
    };
    for (const int r : {0, rows - 1}) blend(columns, [&](int c) -> float& { return at(c, r); });
    for (const int c : {0, columns - 1}) blend(rows, [&](int r) -> float& { return at(c, r); });
    return heights;
}

void buildFloor(World& world, Object* root) {
    GameLayers::Name(engine::PhysicsWorld::of(world.engine()).layers());
    const auto material = render::makeMaterial("Standard");
    material->setFloat("_Glossiness", 0.05f);
    material->setFloat("_FlatShading", 1);
    for (const FloorPiece& piece : kFloorPieces) {
        const glm::vec2 size = piece.max - piece.min;
        const int columns = static_cast<int>(std::lround(size.x / piece.cell)) + 1;
        const int rows = static_cast<int>(std::lround(size.y / piece.cell)) + 1;
        std::vector<float> heights = floorHeights(piece, columns, rows);
        Object* floor = world.create(piece.name, root);
        const glm::vec2 centre = (piece.min + piece.max) * 0.5f;
        floor->transform().setPosition({centre.x, 0, centre.y});
        auto* terrain = floor->addComponent<render::Terrain>();
        terrain->materialPath = "env/terrain/Lake Floor";
        terrain->material = material;
        // The same grid as the piece's collision surface, on the layer fish probe for depth.
        Object* ground = world.create(std::string(piece.name) + " Collider", floor);
        ground->transform().setLocalPosition({-size.x * 0.5f, 0, -size.y * 0.5f});
        ground->setLayer(GameLayers::kPlane);
        auto* field = ground->addComponent<engine::HeightfieldCollider>();
        field->columns = columns;
        field->rows = rows;
        field->cellSize = piece.cell;
        field->heights = heights;
        field->rebuild();
        terrain->setHeights(std::move(heights), columns, size,
                            [](float h, const glm::vec3& n) { return LakeModels::GroundColor(h, n, kWaterLevel); });
    }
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
    buildFloor(world, root);
    scatterDecorations(world, root);
    buildBoat(world, root, *lake);
    buildUnderwaterLife(world, root, *lake);
    buildCamera(world, root, *lake);
    lake->PlaceCameraAtBoat();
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
