#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace game {

// The endless lake floor: nine tiles laid 3 x 3 round the diver. When he crosses onto a
// neighbour, the row or column that fell behind jumps to the far side (the tiles are moved
// and given the ground of their new place, never made anew), so he always swims over the
// middle tile. It also keeps the water volume and the "square" centred on him.
class TerrainRearranger final : public engine::Component {
public:
    std::vector<std::string> terrainPref; // one tile template per lake
    engine::Handle<engine::Object> container;
    engine::Handle<engine::Object> square;
    engine::Handle<engine::Object> water;
    engine::Handle<engine::Object> currentTerrain;
    glm::vec3 initialPos{-150.0f, -6.0f, -150.0f};
    glm::vec3 prevPlayerPos{0.0f};
    std::vector<engine::Handle<engine::Object>> terrains;
    engine::Handle<engine::Object> player;
    float width = 300.0f;
    bool isInit = false;

    // Replaces any tiles already made with nine of the lake's template.
    void Init(int levelNum);
    void UnloadTerrains();
    void RearrangeTerrains(engine::Object* newTerrain);
    // Moves tiles of the list, in order, onto the places round `currentTerrain` that no tile holds.
    void SetTerrains(std::vector<engine::Object*> terrainsForMoving);
    // Tiles moved whose ground is still to be read.
    std::size_t pendingTiles() const { return pending_.size(); }

    void update() override;

    // The follow step: water and square after the diver, the ring after the tile under him.
    void Follow();

private:
    engine::Routine CreateTerrains(int levelNum);
    void RemoveTiles();
    bool IsTile(const engine::Object* object) const;
    engine::Object* TileAt(const glm::vec3& place) const;
    // The diver has left the ring (put back on the boat, or moved far): lay it out again
    // round the tile place under him.
    void RelayAround(const glm::vec3& diver);
    // Moves a tile; it takes up the ground of its new place now, or, for tiles moved to the
    // far side, over the next frames, one a frame, its collider off until then.
    void MoveTile(engine::Object& tile, const glm::vec3& place, bool now = false);
    void RefreshOne();

    engine::RoutineHandle creating_;
    std::vector<engine::Handle<engine::Object>> pending_;
};

} // namespace game
