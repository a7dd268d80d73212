/*
 * Fits a square of ground to wherever its object stands. Refresh samples a height function on a 61
 * by 61 grid, gives the heights to the collider and then the terrain, and reseats the grass tufts;
 * update() afterwards only follows the terrain's foliage switch. Heights are stored relative to
 * the object's y, so code that compares them with the water adds it back.
 */
#include "game/world/LakeFloorTile.h"

#include "engine/core/Object.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/render/Terrain.h"
#include "game/flow/GameManager.h"
#include "game/world/LakeModels.h"

#include <algorithm>
#include <vector>

namespace game {

void LakeFloorTile::Refresh() {
    const glm::vec3 corner = transform().position();
    const std::function<float(float, float)> heightOf = floorHeight ? floorHeight : LakeModels::FloorHeight;
    std::vector<float> heights(static_cast<std::size_t>(kColumns) * kColumns);
    for (int r = 0; r < kColumns; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // Rows run along z and columns along x: r = 2, c = 3 goes to index 125 and samples 15
            // along x and 10 along z from the corner.
            heights[static_cast<std::size_t>(r) * kColumns + c] = heightOf(corner.x + c * kCell, corner.z + r * kCell) - corner.y;
        }
    }
    // The collider copies the heights first, because the terrain below takes the vector by move.
    if (auto* field = object().getComponent<engine::HeightfieldCollider>()) {
        field->columns = kColumns;
        field->rows = kColumns;
        field->cellSize = kCell;
        field->heights = heights;
        field->rebuild();
    }
    auto* terrain = object().getComponent<engine::render::Terrain>();
    if (terrain) {
        terrain->anchor = engine::render::Terrain::Anchor::Corner;
        const float base = corner.y;
        terrain->setHeights(std::move(heights), kColumns, {kSize, kSize},
                            [this, base](float h, const glm::vec3& n) { return GroundColor(h + base, n); });
    }
    for (const auto& tuft : foliage) {
        if (!tuft) continue;
        const glm::vec3 local = tuft->transform().localPosition();
        tuft->transform().setLocalPosition({local.x, heightOf(corner.x + local.x, corner.z + local.z) - corner.y - 0.1f, local.z});
    }
    // ShowFoliage runs even if the switch has not changed, since each tuft's depth must be tested
    // again on the new ground.
    foliageShown_ = !(terrain && terrain->drawFoliage);
    ShowFoliage(!foliageShown_);
}

void LakeFloorTile::ShowFoliage(bool show) {
    foliageShown_ = show;
    const float corner = transform().position().y;
    for (const auto& tuft : foliage) {
        // Sea-grass grows only where there is water enough over it.
        if (tuft) tuft->setActive(show && tuft->transform().localPosition().y + corner < GameManager::waterLevel - 2.0f);
    }
}

void LakeFloorTile::update() {
    const auto* terrain = object().getComponent<engine::render::Terrain>();
    const bool wanted = terrain && terrain->drawFoliage;
    if (wanted != foliageShown_) ShowFoliage(wanted);
}

glm::vec4 LakeFloorTile::GroundColor(float height, const glm::vec3& normal) const {
    constexpr float water = GameManager::waterLevel;
    // The shared function starts its beach band at this same height, so the two limits must stay
    // equal. Deeper ground uses the palette: at depth 9 the mix is (9 - 2) / 14, halfway to deep.
    if (height >= water - 0.6f) return LakeModels::GroundColor(height, normal, water);
    const float depth = water - height;
    glm::vec3 c = glm::mix(palette.shallow, palette.deep, std::clamp((depth - 2.0f) / 14.0f, 0.0f, 1.0f));
    if (1.0f - normal.y > 0.25f) c = glm::mix(c, palette.steep, 0.6f);
    return glm::vec4(c, 1.0f);
}

} // namespace game
