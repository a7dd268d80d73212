#pragma once

#include "engine/render/Mesh.h"
#include "game/equipment/EquipmentType.h"

namespace engine {
class Templates;
}

namespace game {

class EquipmentCatalog;

// How one fish kind looks and whether it hunts the diver.
struct FishLook {
    enum class Build { Slender, Deep, Flat, Shark };
    Build build = Build::Slender;
    float length = 1.0f;
    float width = 0.18f;  // of the length
    float height = 0.3f;  // of the length
    glm::vec4 back{0.4f, 0.4f, 0.4f, 1.0f};
    glm::vec4 belly{0.9f, 0.9f, 0.85f, 1.0f};
    glm::vec4 accent{0.2f, 0.2f, 0.2f, 1.0f};
    int stripes = 0;      // dark bands across the flanks
    float dorsal = 0.15f; // dorsal fin height, of the length
    bool spiky = false;   // long fan of fin rays
    bool predator = false;
};

// Every kind's look; unknown kinds get a plain grey fish.
FishLook LookOf(EquipmentType kind);

namespace FishModels {
// The body's height along its length, tail (0) to snout (1), as a share of its greatest.
float SectionScale(FishLook::Build build, float t);
// The body with its fins, eyes and (for predators) teeth, snout toward +z.
engine::render::MeshPtr Body(const FishLook& look);
// The tail fin, its root at the origin, reaching toward -z; it swings about y.
engine::render::MeshPtr Tail(const FishLook& look);
} // namespace FishModels

// A template for each fish kind of the catalog at its model path: the fish behaviour, the
// body and wagging tail (one shared mesh pair a kind, so fish draw instanced) and the
// health bar. Call before the catalog's plain item templates are registered.
void RegisterFishTemplates(engine::Templates& templates, const EquipmentCatalog& catalog);

} // namespace game
