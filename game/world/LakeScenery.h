#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class World;
}

namespace game {

class DebugActions;
class GameManager;

// The lake the player starts on: sky and sun, a low-poly water surface at the water level
// (its upper face and its underside) over the "Water" volume, the lake floor with rocks and weed, wooded shores, the
// boat, drifting bubbles, a caustics light and the main camera at the boat. It sits in the
// scene "Initial", so the lake shows from the first frame; lakes change inside it.
class LakeScenery final : public engine::Component {
public:
    engine::Handle<engine::Object> waterTop;    // the surface seen from above
    engine::Handle<engine::Object> waterBottom; // the surface seen from below ("water_bottom")
    engine::Handle<engine::Object> causticLight;
    engine::Handle<engine::Object> boat;
    engine::Handle<engine::Object> mainCamera;
    engine::Handle<engine::Object> waterVolume;
    // The scenery round the diver waits for the floor ring, which the level start-up lays.
    engine::Handle<engine::Component> diverScenery;
    engine::Handle<engine::Component> floorRing;

    // Gives a camera the above- and under-water looks of this lake, switched as it crosses
    // the surface inside the water volume.
    void AddUnderwaterLook(engine::Object& camera);
    // The main camera behind the boat, looking across it and the lake.
    void PlaceCameraAtBoat();

    // Keeps the water surface under the camera, wherever on the lake it goes, and starts the
    // diver's scenery once the floor is there to stand it on.
    void lateUpdate() override;

    static LakeScenery* Find();

private:
    bool sceneryColoursKept_ = false;
};

// Builds the lake into the scene being built.
void BuildLakeScenery(engine::World& world);

// The decorated sea floor round the diver, and the boat's ride for him while he sits in it.
void AttachLakeToDiver(engine::World& world, GameManager& manager);

// `debug camera X Y Z PITCH YAW`: puts the main camera there; from the next frame it shows the
// look of its side of the surface.
void AddLakeDebugActions(DebugActions& actions);

} // namespace game
