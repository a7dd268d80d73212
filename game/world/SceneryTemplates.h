#pragma once

namespace engine {
class Templates;
}

namespace game {

// The lake's templates: a floor tile per lake ("Terrain/Lake 0" … "Terrain/Lake 19"), the
// sea-floor decorations under "env/corals", "env/grass", "env/rocks" and "env/seaweeds"
// (tagged "dec_par", with a small `decor` trigger), the drifting creatures under
// "env/creatures" (tagged "enemy_par") and the light shaft "Effects/Light Ray". Each kind
// shares one mesh and one material, so all its copies draw in one call. Harmless to call
// again.
void RegisterSceneryTemplates(engine::Templates& templates);

constexpr int kLakeTileTemplates = 20;
constexpr const char* kLightRayTemplate = "Effects/Light Ray";

} // namespace game
