#include "game/icons/IconPalette.h"

#include <array>

namespace game::icons {

Colour TierColour(int tier) {
    // From plain kit to the rarest: grey, green, blue, violet, orange, red, gold, black, teal.
    static const std::array<Colour, 10> kTiers{Hex(0xE07A2E), Hex(0x8E9AA6), Hex(0x3FA34D), Hex(0x2F7FD8), Hex(0x8A4FD0),
                                               Hex(0xF08A1C), Hex(0xD8342C), Hex(0xF2C230), Hex(0x3A3A46), Hex(0x1FA8A0)};
    if (tier <= 0) return kTiers[0];
    return kTiers[1 + (tier - 1) % (kTiers.size() - 1)];
}

} // namespace game::icons
