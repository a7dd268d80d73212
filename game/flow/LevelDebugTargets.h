#pragma once

#include "game/progress/DebugTargets.h"

namespace engine {
class World;
}

namespace game {

// The developer tools' targets in a running game: the hub's fish spawner, tournament, diver
// and speargun, the floor ring, the lake's effects and water, the equipment and the record.
class LevelDebugTargets final : public DebugTargets {
public:
    void UnloadFishes() override;
    void InitializateFishes() override;
    void DeleteFishers() override;
    void CreateFishers() override;
    void EnablePlayer(bool enabled) override;
    engine::Object* CurrentTerrain() const override;
    void SetEffectsActive(bool active) override;
    std::vector<engine::Object*> WaterSurfaces() const override;
    AddResult AddToPocket(EquipmentType kind) override;
    PlayerInfo* Record() const override;

private:
    // Nothing may keep aiming at a fish or rival that is going away.
    static void DropTargets();
};

// The object of the developer tools in the start-up scene: the switches, the grants and, in a
// build with the developer tools, their panel.
void BuildDebugTools(engine::World& world);

} // namespace game
