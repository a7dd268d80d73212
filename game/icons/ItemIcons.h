#pragma once

#include <cstdint>
#include <vector>

namespace engine::ui {
class SpriteAtlas;
}

namespace game {

class EquipmentCatalog;
struct EquipmentPassport1;

namespace icons {

constexpr int kItemIconSide = 128;

// The picture of a catalog kind, kItemIconSide square, straight-alpha RGBA, row 0 at the top.
std::vector<std::uint8_t> DrawItemIcon(const EquipmentPassport1& kind);

} // namespace icons

// Gives every kind's picture to the atlas under the icon name the catalog gives it, drawn
// the first time it is shown.
void AddItemIcons(engine::ui::SpriteAtlas& atlas, const EquipmentCatalog& catalog);

} // namespace game
