/*
 * Builds the floor materials and files them in the library under the shared path list, whose order
 * the indices here must follow.
 */
#include "game/progress/TerrainMaterials.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"

namespace game {

namespace {

// Both values are set explicitly on each lit look; the flat switch goes in as a float, 1 for on.
engine::render::MaterialPtr LitFloor(const char* shader, float glossiness, bool flat) {
    auto material = engine::render::makeMaterial(shader);
    material->setFloat("_Glossiness", glossiness);
    material->setFloat("_FlatShading", flat ? 1.0f : 0.0f);
    return material;
}

} // namespace

void RegisterTerrainMaterials(engine::render::MaterialLibrary& library) {
    // The cheapest look: the vertex colours as they are, no light.
    library.add(kTerrainMaterialPaths[0], engine::render::makeMaterial("Unlit"));
    library.add(kTerrainMaterialPaths[1], LitFloor("Standard", 0.0f, true));
    // The glossiest of the looks, with smooth shading instead of flat.
    library.add(kTerrainMaterialPaths[2], LitFloor("Specular", 0.9f, false));
    library.add(kTerrainMaterialPaths[3], LitFloor("Standard", 0.1f, false));
}

} // namespace game
