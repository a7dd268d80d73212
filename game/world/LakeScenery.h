#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/RenderSettings.h"

namespace engine {
class World;
}

namespace game {

class DebugActions;

// The lake the player starts on: sky and sun, a low-poly water surface at the water level
// (its upper face and its underside), the lake floor with rocks and weed, wooded shores, the
// boat, drifting bubbles, a caustics light and the main camera at the boat. It sits in the
// scene "Initial", so the lake shows from the first frame; lakes change inside it.
class LakeScenery final : public engine::Component {
public:
    engine::Handle<engine::Object> waterTop;    // the surface seen from above
    engine::Handle<engine::Object> waterBottom; // the surface seen from below ("water_bottom")
    engine::Handle<engine::Object> causticLight;
    engine::Handle<engine::Object> boat;
    engine::Handle<engine::Object> mainCamera;

    engine::render::Fog aboveWaterFog;
    engine::render::Fog belowWaterFog;

    // The above- or below-water look: fog, the camera's far plane and clearing, which face of
    // the surface shows, caustics and the depth-of-field blur. The diver's own view switching
    // decides when; debug tools and the start-up picture use this directly.
    void ShowLook(bool underwater);
    // The main camera behind the boat, looking across it and the lake.
    void PlaceCameraAtBoat();

    static LakeScenery* Find();
};

// Builds the lake into the scene being built.
void BuildLakeScenery(engine::World& world);

// `debug camera X Y Z PITCH YAW`: puts the main camera there, with the look that suits its
// side of the surface.
void AddLakeDebugActions(DebugActions& actions);

} // namespace game
