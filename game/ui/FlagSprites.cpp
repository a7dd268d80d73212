/*
 * Paints a flag for each language pixel by pixel, using small colour functions, and adds it to the
 * atlas under a name made from the locale code. The painters take positions as fractions of the
 * flag, so only its 3:2 shape matters to them, not its pixel size.
 */
#include "game/ui/FlagSprites.h"

#include "engine/ui/SpriteAtlas.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace game {

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;
using Colour = glm::vec3;
// Colour at a point of the flag, x and y in [0, 1] from the upper left.
using Painter = std::function<Colour(float x, float y)>;

const Colour kWhite{1, 1, 1}, kRed{0.8f, 0.1f, 0.15f}, kBlue{0.0f, 0.22f, 0.6f}, kYellow{1.0f, 0.77f, 0.0f}, kGreen{0.0f, 0.6f, 0.25f};

// Bands are listed by rising lower edge, and a point exactly on an edge belongs to the next band:
// with edges 0.5 and 1, y = 0.5 gives the second. The list must not be empty, since the last band
// is the fallback.
Colour Stripes(float y, const std::vector<std::pair<float, Colour>>& bands) {
    for (const auto& [until, colour] : bands) {
        if (y < until) return colour;
    }
    return bands.back().second;
}

bool InCircle(float x, float y, glm::vec2 centre, float radius) {
    // Scaling x by 96 / 64 = 1.5 measures both axes in flag heights, so circles stay round.
    return glm::length(glm::vec2((x - centre.x) * kWidth / kHeight, y - centre.y)) < radius;
}

Colour English(float x, float y) {
    // Blue field, white and red diagonals, white and red cross.
    const float sx = (x - 0.5f) * 1.5f, sy = y - 0.5f;
    const float diagonal = std::min(std::abs(sx - sy), std::abs(sx + sy));
    // The narrow red tests must precede the wider white ones, so that white is left only as a
    // border around red.
    if (std::abs(x - 0.5f) < 0.06f || std::abs(y - 0.5f) < 0.1f) return kRed;
    if (std::abs(x - 0.5f) < 0.1f || std::abs(y - 0.5f) < 0.16f) return kWhite;
    if (diagonal < 0.04f) return kRed;
    if (diagonal < 0.1f) return kWhite;
    return kBlue;
}

Colour Turkish(float x, float y) {
    // The crescent is what remains of a disc once a smaller one, shifted right, is cut out of it.
    if (InCircle(x, y, {0.36f, 0.5f}, 0.25f) && !InCircle(x, y, {0.41f, 0.5f}, 0.2f)) return kWhite;
    // A five-pointed star right of the crescent, as a small disc.
    if (InCircle(x, y, {0.6f, 0.5f}, 0.08f)) return kWhite;
    return kRed;
}

Colour Brazilian(float x, float y) {
    if (InCircle(x, y, {0.5f, 0.5f}, 0.2f)) return kBlue;
    // A rhombus reaching 0.42 sideways and 0.38 up and down from the centre.
    if (std::abs(x - 0.5f) / 0.42f + std::abs(y - 0.5f) / 0.38f < 1.0f) return kYellow;
    return kGreen;
}

Painter PainterFor(Languages language) {
    switch (language) {
    case Languages::Russian: return [](float, float y) { return Stripes(y, {{1 / 3.f, kWhite}, {2 / 3.f, kBlue}, {1, kRed}}); };
    case Languages::Turkish: return Turkish;
    case Languages::Spanish: return [](float, float y) { return Stripes(y, {{0.25f, kRed}, {0.75f, kYellow}, {1, kRed}}); };
    case Languages::Portuguese: return Brazilian;
    case Languages::Indonesian: return [](float, float y) { return Stripes(y, {{0.5f, kRed}, {1, kWhite}}); };
    case Languages::English: break;
    }
    return English;
}

} // namespace

std::string FlagSpriteName(Languages language) { return "flag-" + std::string(LocaleCode(language)); }

void AddFlagSprites(engine::ui::SpriteAtlas& atlas) {
    std::vector<std::uint8_t> pixels(kWidth * kHeight * 4);
    for (int i = 0; i < kLanguageCount; ++i) {
        const auto language = static_cast<Languages>(i);
        const Painter paint = PainterFor(language);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Colour c = paint((x + 0.5f) / kWidth, (y + 0.5f) / kHeight);
                std::uint8_t* px = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
                // The cast truncates, so 0.1 becomes 25. Components must stay within 0 to 1 to fit
                // a byte.
                px[0] = static_cast<std::uint8_t>(c.r * 255);
                px[1] = static_cast<std::uint8_t>(c.g * 255);
                px[2] = static_cast<std::uint8_t>(c.b * 255);
                px[3] = 255;
            }
        }
        atlas.add(FlagSpriteName(language), kWidth, kHeight, pixels.data());
    }
}

} // namespace game
