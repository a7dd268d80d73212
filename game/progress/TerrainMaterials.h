#pragma once

#include <array>

namespace engine::render {
class MaterialLibrary;
}

namespace game {

// The lake floor's alternative looks for the developer tools, by the paths they are found
// under, in the order the material button cycles through them.
inline constexpr std::array<const char*, 4> kTerrainMaterialPaths{
    "Materials/TerrainMobile0", "Materials/TerrainNatureDiffuse", "Materials/TerrainNatureSpecular",
    "Materials/TerrainNatureStandard"};

// Adds the four floor looks to the library: unlit vertex colour, flat diffuse, glossy specular
// and smooth lit, all over the tiles' own colours.
void RegisterTerrainMaterials(engine::render::MaterialLibrary& library);

} // namespace game
