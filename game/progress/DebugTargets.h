#pragma once

#include "game/equipment/EquipmentType.h"

#include <vector>

namespace engine {
class Object;
}

namespace game {

class PlayerInfo;

// What the developer tools switch and grant. The game's start-up scene hands in the one that
// reaches the level's own components through the hub, so the tools need none of their types,
// and tests hand in their own.
class DebugTargets {
public:
    enum class AddResult { Added, NotInCatalog, NoRoom, NotReady };

    virtual ~DebugTargets() = default;

    // Every fish of the lake away, with any lock, shot or rival target on them.
    virtual void UnloadFishes() = 0;
    // The fish of the lake the player is in.
    virtual void InitializateFishes() = 0;
    // The rival divers away, with any lock on them; and made anew.
    virtual void DeleteFishers() = 0;
    virtual void CreateFishers() = 0;
    // The player controller and the shooting controller.
    virtual void EnablePlayer(bool enabled) = 0;
    // The floor tile under the diver.
    virtual engine::Object* CurrentTerrain() const = 0;
    virtual void SetEffectsActive(bool active) = 0;
    // The water surface seen from above and the one seen from below.
    virtual std::vector<engine::Object*> WaterSurfaces() const = 0;
    // A new item of the kind, active, in the pocket, announced, with an amount of 1.
    virtual AddResult AddToPocket(EquipmentType kind) = 0;
    virtual PlayerInfo* Record() const = 0;
};

} // namespace game
