#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::ui {
class SpriteAtlas;
}

namespace game {

class EquipmentCatalog;
struct EquipmentPassport1;

namespace icons {

constexpr int kPersonPictureSide = 256;

// One layer of the shop's diver figure for a worn kind: its front part, or with `back` the part
// drawn behind the diver. Every layer shares one frame, so stacked they dress the figure.
std::vector<std::uint8_t> DrawPersonLayer(const EquipmentPassport1& kind, bool back);

} // namespace icons

// Gives the atlas every figure layer the catalog names ("Person/<kind>", "Person/<kind>_back"),
// drawn the first time it is shown.
void AddPersonIcons(engine::ui::SpriteAtlas& atlas, const EquipmentCatalog& catalog);

} // namespace game
