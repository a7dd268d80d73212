#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace game {

// Ground colours of one lake's floor: sand or mud in the shallows, a darker deep, the tone of
// steep banks, and the shore above the water.
struct GroundPalette {
    glm::vec3 shallow;
    glm::vec3 deep;
    glm::vec3 steep;
};

// One square of the lake floor, its corner at its object: the heights of the lake's relief
// wherever the tile stands, drawn by the object's terrain and felt through its heightfield
// collider on the "plane" layer. Moving the tile and calling Refresh() reads the ground of its
// new place into the same mesh and collider.
class LakeFloorTile final : public engine::Component {
public:
    static constexpr float kSize = 300.0f;
    static constexpr float kCell = 5.0f;
    static constexpr int kColumns = static_cast<int>(kSize / kCell) + 1;

    GroundPalette palette{};
    // The world height of the floor at (x, z); the lake's own relief unless a test sets one.
    std::function<float(float x, float z)> floorHeight;

    // Sea-grass tufts on the tile, shown where the ground lies under water while the tile's
    // terrain draws its foliage.
    std::vector<engine::Handle<engine::Object>> foliage;

    void Refresh();
    // Follows the terrain's foliage switch.
    void update() override;
    bool foliageShown() const { return foliageShown_; }
    // The ground colour of one vertex of this lake.
    glm::vec4 GroundColor(float height, const glm::vec3& normal) const;

private:
    void ShowFoliage(bool show);

    bool foliageShown_ = false;
};

} // namespace game
