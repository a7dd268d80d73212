/*
 * Makes the fish out of code: a table of looks, meshes built from those looks, and the templates
 * that put whole fish together. RegisterFishTemplates stores one factory for each usable model
 * path in the catalog. When a factory runs, it asks LookOf for the proportions, has Body and Tail
 * build the meshes if this is the first fish of its kind, and then assembles the object with its
 * behaviour, swimming and health bar. Most sizes are shares of the fish's length, so changing the
 * length scales the shape as a whole.
 */
#include "game/world/FishModels.h"

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/equipment/EquipmentCatalog.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/world/FishNPC.h"
#include "game/world/FishSwim.h"
#include "game/world/HealthBar.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <map>
#include <string>

namespace game {

namespace {

using engine::render::Mesh;
using engine::render::MeshKit::loft;
using engine::render::MeshPtr;
namespace MeshKit = engine::render::MeshKit;

// Takes the colour as 0xRRGGBB and makes it opaque. 0x8A6A2E has the bytes 138, 106 and 46, which
// become about 0.54, 0.42 and 0.18.
glm::vec4 FishHex(int hex) { return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, 1.0f}; }

// A point is scaled first, then turned about z, x and y in that order, and moved last, because the
// matrix nearest the point acts first.
glm::mat4 FishPose(const glm::vec3& position, const glm::vec3& degrees = glm::vec3(0.0f), const glm::vec3& scale = glm::vec3(1.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(degrees.y), {0, 1, 0});
    m = glm::rotate(m, glm::radians(degrees.x), {1, 0, 0});
    m = glm::rotate(m, glm::radians(degrees.z), {0, 0, 1});
    return glm::scale(m, scale);
}

// A flat fin: the polygon fanned from its first corner, seen from both sides.
MeshPtr FinMesh(const std::vector<glm::vec3>& corners, const glm::vec4& color) {
    auto mesh = std::make_shared<Mesh>("fin");
    // The polygon is laid down twice, 0.004 to either side in x, and the second copy winds its
    // triangles the other way so that it faces the opposite direction.
    for (const float side : {1.0f, -1.0f}) {
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (const glm::vec3& c : corners) mesh->vertices.push_back({c + glm::vec3(side * 0.004f, 0, 0), {}, color});
        // Four corners give the triangles 0-1-2 and 0-2-3. The first corner must therefore see all
        // the others in a straight line; fewer than three corners give no triangles.
        for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
            if (side > 0) mesh->indices.insert(mesh->indices.end(), {base, base + i, base + i + 1});
            else mesh->indices.insert(mesh->indices.end(), {base, base + i + 1, base + i});
        }
    }
    mesh->makeFlatShaded();
    return mesh;
}

} // namespace

// The rows fill FishLook by position, so a field added or moved in that struct shifts the values
// here. Barracuda reads as slender, 2.2 long, 0.1 of that wide (0.22) and 0.13 of it high (0.286),
// with 8 stripes, a dorsal fin of 0.06, not spiky, a predator.
FishLook LookOf(EquipmentType kind) {
    using B = FishLook::Build;
    FishLook look;
    switch (kind) {
    case EquipmentType::Carp: look = {B::Deep, 1.1f, 0.2f, 0.34f, FishHex(0x8A6A2E), FishHex(0xE8C872), FishHex(0x5A3E16), 0, 0.16f}; break;
    case EquipmentType::Cobia: look = {B::Slender, 1.4f, 0.15f, 0.2f, FishHex(0x3B3530), FishHex(0xE0DCCB), FishHex(0xF2F0E6), 2, 0.08f}; break;
    case EquipmentType::Pike: look = {B::Slender, 1.5f, 0.12f, 0.16f, FishHex(0x4E6B2A), FishHex(0xDDE2B0), FishHex(0xC8D27A), 6, 0.09f}; break;
    case EquipmentType::Whitegrunt: look = {B::Deep, 0.9f, 0.18f, 0.33f, FishHex(0xB8C2C8), FishHex(0xF4F4EE), FishHex(0xE0B830), 5, 0.14f}; break;
    case EquipmentType::Amur: look = {B::Slender, 1.3f, 0.16f, 0.22f, FishHex(0x6E7A4A), FishHex(0xE6E2C0), FishHex(0x4A5230), 0, 0.1f}; break;
    case EquipmentType::RedRockfish: look = {B::Deep, 1.0f, 0.2f, 0.32f, FishHex(0xC0302A), FishHex(0xF0A080), FishHex(0x801810), 0, 0.2f, true}; break;
    case EquipmentType::AtlanticCod: look = {B::Slender, 1.4f, 0.18f, 0.24f, FishHex(0x8C7A50), FishHex(0xF0EAD6), FishHex(0x5C4E30), 0, 0.12f}; break;
    case EquipmentType::GoldRedeye: look = {B::Deep, 1.0f, 0.16f, 0.38f, FishHex(0xE0A020), FishHex(0xFFE080), FishHex(0xD03020), 0, 0.16f}; break;
    case EquipmentType::Lionfish: look = {B::Deep, 1.0f, 0.18f, 0.34f, FishHex(0xB84A2A), FishHex(0xF6E8DA), FishHex(0x5A1A10), 9, 0.45f, true}; break;
    case EquipmentType::Coralgrouper: look = {B::Deep, 1.6f, 0.24f, 0.32f, FishHex(0xD0402A), FishHex(0xF0806A), FishHex(0x3070D0), 0, 0.14f}; break;
    case EquipmentType::Stingray: look = {B::Flat, 2.2f, 0.9f, 0.07f, FishHex(0x5A5048), FishHex(0xF2EEE6), FishHex(0x3A322C), 0, 0.0f}; break;
    case EquipmentType::Barracuda: look = {B::Slender, 2.2f, 0.1f, 0.13f, FishHex(0x6A7C8A), FishHex(0xEEF2F4), FishHex(0x2A3440), 8, 0.06f, false, true}; break;
    case EquipmentType::Fangtooth: look = {B::Deep, 1.4f, 0.24f, 0.36f, FishHex(0x2A2430), FishHex(0x4A3E50), FishHex(0x7A1A2A), 0, 0.08f, false, true}; break;
    case EquipmentType::Tuna: look = {B::Shark, 2.6f, 0.2f, 0.26f, FishHex(0x1A2E5A), FishHex(0xDCE2EA), FishHex(0xF0C830), 0, 0.12f}; break;
    case EquipmentType::Arapaima: look = {B::Slender, 3.0f, 0.16f, 0.17f, FishHex(0x4A5A3A), FishHex(0xC8503A), FishHex(0xB03A2A), 0, 0.07f}; break;
    case EquipmentType::Shark: look = {B::Shark, 4.2f, 0.2f, 0.24f, FishHex(0x6E7C88), FishHex(0xEEF0F0), FishHex(0x4A5660), 0, 0.22f, false, true}; break;
    default: break;
    }
    return look;
}

namespace FishModels {

// The inner power of t sets where the body is thickest, which is where the sine's argument reaches
// half of pi: about 0.42 of the way from the tail for Deep, 0.5 for Flat, 0.53 for Slender and
// 0.57 for Shark. The outer power, below 1, fills out the ends. Keep t between 0 and 1, since past
// 1 the sine turns negative and a fractional power of it is not a number.
float SectionScale(FishLook::Build build, float t) {
    switch (build) {
    case FishLook::Build::Deep: return std::pow(std::sin(glm::pi<float>() * std::pow(t, 0.8f)), 0.7f);
    case FishLook::Build::Flat: return std::pow(std::sin(glm::pi<float>() * t), 0.5f);
    case FishLook::Build::Shark: return std::pow(std::sin(glm::pi<float>() * std::pow(t, 1.25f)), 0.9f);
    case FishLook::Build::Slender: break;
    }
    return std::pow(std::sin(glm::pi<float>() * std::pow(t, 1.1f)), 0.85f);
}

MeshPtr Body(const FishLook& look) {
    const float L = look.length;
    const int rings = 11;
    std::vector<engine::render::LoftRing> sections;
    for (int i = 0; i < rings; ++i) {
        // The eleven rings run from 0.02 through 0.5 to 0.98 and so stay clear of both ends, where
        // the profile shrinks to nothing.
        const float t = 0.02f + 0.96f * i / (rings - 1);
        // The floor keeps the end rings open. At the tail of a Shark build the profile gives only
        // about 0.034, so 0.06 is used.
        const float s = std::max(SectionScale(look.build, t), 0.06f);
        const float lift = look.build == FishLook::Build::Shark ? (t - 0.7f) * 0.04f * L : 0.0f;
        // The body takes up 0.8 of the length scale, so the rings lie between -0.384 and 0.384 of
        // the length, with the middle of the fish at the origin.
        sections.push_back({(t - 0.5f) * L * 0.8f, look.width * L * s, look.height * L * s, lift, look.back});
    }
    auto body = loft(sections, 10);
    body->makeFlatShaded();
    // Dark back, pale belly, bands across the flanks.
    const float bandWidth = 0.8f * L / std::max(1, look.stripes * 2 + 1);
    for (auto& v : body->vertices) {
        // Height is measured against half the body height, from about -1 at the belly to 1 at the
        // back; the small added term prevents a division by zero. In the next line the blend is
        // fully back colour from about 0.31 up and fully belly colour from -0.31 down.
        const float across = v.position.y / (look.height * L * 0.5f + 1e-4f);
        glm::vec4 c = glm::mix(look.belly, look.back, glm::clamp(across * 1.6f + 0.5f, 0.0f, 1.0f));
        if (look.stripes > 0) {
            // The flank is cut into twice the stripes plus one bands and the odd ones are
            // darkened. A pike with 6 stripes has 13 bands, numbered 0 to 12, so 1, 3, 5, 7, 9 and
            // 11 are dark and both ends stay plain.
            const int band = static_cast<int>(std::floor((v.position.z + 0.4f * L) / bandWidth));
            if (band % 2 == 1 && across > -0.4f) c = glm::mix(c, look.accent, 0.75f);
        }
        v.color = c;
    }
    // Fins, eyes and teeth are appended to this one mesh, so a single renderer draws them. FishNPC
    // also makes its collision hull from these vertices, so a larger fin enlarges what can be hit.
    auto mesh = std::make_shared<Mesh>("fish body");
    mesh->append(*body);
    const float H = look.height * L;
    // Dorsal fin: tall and swept back on a shark, a long fan of rays on a lionfish.
    if (look.dorsal > 0) {
        const float base = look.build == FishLook::Build::Shark ? 0.16f : 0.32f;
        const float top = H * 0.42f;
        const glm::vec4 finColor = glm::mix(look.back, look.accent, 0.5f);
        if (look.spiky) {
            // Seven separate rays run from 0.2 to -0.22 of the length, each leaning backward, in
            // accent and belly colour by turns.
            for (int i = 0; i < 7; ++i) {
                const float z = L * (0.2f - i * 0.07f);
                mesh->append(*FinMesh({{0, top * 0.8f, z + 0.03f * L}, {0, top * 0.8f, z - 0.03f * L}, {0, top + look.dorsal * L, z - 0.06f * L}}, i % 2 ? look.belly : look.accent));
            }
        } else {
            const float z0 = L * (look.build == FishLook::Build::Shark ? 0.1f : 0.12f);
            // The fin's root is at about 0.36 of the body height, below the 0.5 that the back
            // reaches at its thickest, so it is sunk into the body there.
            mesh->append(*FinMesh({{0, top * 0.85f, z0}, {0, top * 0.85f, z0 - base * L}, {0, top + look.dorsal * L, z0 - base * L * 1.3f}}, finColor));
        }
    }
    // Pectoral fins; a ray's "wings" are its body.
    if (look.build != FishLook::Build::Flat) {
        const float span = look.build == FishLook::Build::Shark ? 0.22f * L : 0.1f * L;
        for (const float side : {-1.0f, 1.0f}) {
            const float x = side * look.width * L * 0.42f;
            mesh->append(*FinMesh({{x, -H * 0.2f, 0.16f * L}, {x, -H * 0.2f, 0.04f * L}, {x + side * span, -H * 0.45f, -0.02f * L}}, look.accent));
        }
    }
    // Eyes: red on the hunters.
    const glm::vec4 eye = look.predator ? glm::vec4(0.9f, 0.08f, 0.05f, 1.0f) : glm::vec4(0.05f, 0.05f, 0.06f, 1.0f);
    // Fish shorter than 1.4 get the fixed size of 0.035, so that their eyes do not become too
    // small to see.
    const float eyeSize = std::max(0.025f * L, 0.035f);
    for (const float side : {-1.0f, 1.0f}) {
        // A flat fish carries its eyes on top and close to the middle line; the other builds have
        // them on the flanks.
        const float x = side * look.width * L * (look.build == FishLook::Build::Flat ? 0.08f : 0.3f);
        const float y = look.build == FishLook::Build::Flat ? H * 0.5f : H * 0.12f;
        mesh->append(*MeshKit::sphere(eyeSize * 1.4f, 6, 4, glm::vec4(0.95f, 0.95f, 0.9f, 1.0f)), FishPose({x, y, 0.33f * L}));
        mesh->append(*MeshKit::sphere(eyeSize, 6, 4, eye), FishPose({x * 1.08f, y, 0.335f * L}));
    }
    // A hunter's open jaw of white teeth.
    if (look.predator) {
        const glm::vec4 white(0.97f, 0.97f, 0.94f, 1.0f);
        mesh->append(*MeshKit::box({look.width * L * 0.55f, H * 0.05f, 0.08f * L}, glm::vec4(0.45f, 0.08f, 0.08f, 1.0f)), FishPose({0, -H * 0.12f, 0.37f * L}));
        for (int i = 0; i < 6; ++i) {
            // Subtracting 2.5 centres the six teeth, which spread from -0.225 to 0.225 of the body
            // width.
            const float x = (i - 2.5f) * look.width * L * 0.09f;
            mesh->append(*FinMesh({{x - 0.012f * L, -H * 0.1f, 0.39f * L}, {x + 0.012f * L, -H * 0.1f, 0.39f * L}, {x, -H * 0.2f, 0.39f * L}}, white));
        }
    }
    return mesh;
}

MeshPtr Tail(const FishLook& look) {
    const float L = look.length;
    const float H = look.height * L;
    const glm::vec4 color = glm::mix(look.back, look.accent, 0.4f);
    switch (look.build) {
    case FishLook::Build::Flat:
        // A whip of a tail with a barb.
        return FinMesh({{0, 0.01f, 0}, {0, 0.03f, -0.7f * L}, {0, -0.01f, -0.72f * L}, {0, -0.01f, 0}}, look.accent);
    case FishLook::Build::Shark:
        // The upper lobe much the longer: a shark's crescent.
        return FinMesh({{0, 0, 0.02f * L}, {0, H * 1.1f, -0.26f * L}, {0, H * 0.2f, -0.12f * L}, {0, -H * 0.55f, -0.16f * L}}, color);
    default: break;
    }
    // The third corner is a notch between the two tips and makes the fork. It has to stay between
    // them in the list, because the fan from the root then gives one triangle to each lobe.
    return FinMesh({{0, 0, 0.02f * L}, {0, H * 0.75f, -0.22f * L}, {0, 0, -0.12f * L}, {0, -H * 0.75f, -0.22f * L}}, color);
}

} // namespace FishModels

namespace {

// The bar over the fish: a world-space canvas with a dark track and a red fill.
void BuildHealthBar(engine::World& world, engine::Object* fish, float above) {
    namespace ui = engine::ui;
    // The bar component sits on the holder and the visible parts on a canvas below it, so hiding
    // the canvas leaves the holder active.
    engine::Object* holder = world.create("HealthBar", fish);
    holder->transform().setLocalPosition({0, above, 0});
    auto* bar = holder->addComponent<HealthBar>();
    engine::Object* canvasObject = world.create("UI_health", holder);
    auto* canvas = canvasObject->addComponent<ui::Canvas>();
    canvas->renderMode = ui::RenderMode::WorldSpace;
    // At this scale the 120 by 14 canvas measures 1.2 by 0.14 world units.
    canvas->worldScale = 0.01f;
    auto* rect = canvasObject->addComponent<ui::RectTransform>();
    rect->sizeDelta = {120, 14};
    auto* track = canvasObject->addComponent<ui::Image>();
    track->color = {0.05f, 0.05f, 0.05f, 0.7f};
    auto* slider = canvasObject->addComponent<ui::Slider>();
    engine::Object* fill = world.create("Fill", canvasObject);
    auto* fillRect = fill->addComponent<ui::RectTransform>();
    fillRect->anchorMin = fillRect->anchorMax = {0, 0};
    fill->addComponent<ui::Image>()->color = {0.86f, 0.16f, 0.12f, 1.0f};
    slider->fillRect = fillRect;
    slider->setValue(1.0f, false);
    bar->UI_health = canvasObject;
    bar->slider = slider;
    canvasObject->setActive(false);
}

} // namespace

void RegisterFishTemplates(engine::Templates& templates, const EquipmentCatalog& catalog) {
    struct Meshes {
        MeshPtr body;
        MeshPtr tail;
        engine::render::MaterialPtr material;
    };
    // One mesh pair per kind, shared by all its fish.
    auto shared = std::make_shared<std::map<EquipmentType, Meshes>>();
    for (const EquipmentCatalog::Descriptor& descriptor : catalog.eqRes) {
        if (!descriptor || descriptor->equipmentCategory != EquipmentCategory::Fishes) continue;
        const std::string& path = descriptor->prefab;
        // The first template at a path wins. If plain item templates were already registered at
        // these paths, the fish would be skipped here.
        if (path.empty() || templates.has(path)) continue;
        const EquipmentType kind = descriptor->equipmentType;
        // Keeps what follows the last slash, so "a/b/Carp" gives "Carp". Without a slash the
        // search result wraps round to 0 and the whole path is the name.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        // The captures are copies because the factory runs after this function has returned; the
        // shared pointer keeps the mesh map alive for as long as a factory holds it.
        templates.add(path, [shared, kind, name](engine::World& world, engine::Object* parent) {
            const FishLook look = LookOf(kind);
            auto& meshes = (*shared)[kind];
            // A kind seen for the first time gets an empty entry from the map, and its null body
            // is the sign that the meshes are still to be built.
            if (!meshes.body) meshes = {FishModels::Body(look), FishModels::Tail(look), engine::render::makeMaterial("Standard")};
            const auto& material = meshes.material;
            engine::Object* fish = world.create(name, parent);
            auto* npc = fish->addComponent<FishNPC>();
            npc->isPredator = look.predator;
            engine::Object* body = world.create("Body", fish);
            body->addComponent<engine::render::MeshRenderer>(meshes.body, material);
            engine::Object* tail = world.create("Tail", body);
            // A forked tail's root reaches 0.02 of the length ahead of its origin, to -0.37, and
            // so overlaps the body, which ends at -0.384.
            tail->transform().setLocalPosition({0, look.build == FishLook::Build::Shark ? 0.02f * look.length : 0.0f, -0.39f * look.length});
            tail->addComponent<engine::render::MeshRenderer>(meshes.tail, material);
            auto* swim = fish->addComponent<FishSwim>();
            swim->body = body;
            swim->tail = tail;
            if (look.build == FishLook::Build::Flat) swim->tailSwing = 12.0f;
            // The bar hangs half a unit above the top of the body: for the shark 0.504 plus 0.5,
            // about 1.0 over its centre.
            BuildHealthBar(world, fish, look.height * look.length * 0.5f + 0.5f);
            return fish;
        });
    }
}

} // namespace game
