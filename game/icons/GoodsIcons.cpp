/*
 * Draws lakes, stores, goods and currency from simple filled shapes, back to front. A tier varies
 * colour, count or layout, a variant chooses between two designs, and PaintEnergy, PaintSkip and
 * PaintEmpty accept the number but ignore it. The coin painters differ just in the metal they pass
 * to Coins, and PaintAirRefill adds a badge to PaintTank's picture. Nothing is random: the lake's
 * variety is computed from the tier, so a given tier keeps its outline.
 */
#include "game/icons/GoodsIcons.h"

#include "game/icons/GearIcons.h"
#include "game/icons/IconPalette.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace game::icons {

namespace {

IconCanvas::Paint Vertical(Colour top, Colour bottom, float from, float to) {
    // Blends between two colours down the icon and holds the end colours outside the range; from
    // and to must differ. The colours are captured by value so that the painter can be returned.
    return [=](glm::vec2 p) { return glm::mix(top, bottom, glm::clamp((p.y - from) / (to - from), 0.0f, 1.0f)); };
}

void Coins(IconCanvas& canvas, int tier, Colour metal) {
    // Stacks side by side, the middle one in front; more and taller ones with the tier.
    const int level = std::max(tier, 1);
    // Tiers 1 and 2 give one stack, 3 and 4 two, and 5 or more three.
    const int stacks = std::min(3, 1 + (level - 1) / 2);
    const int perStack = 1 + level;
    const glm::vec2 radii{stacks == 1 ? 0.25f : 0.16f, stacks == 1 ? 0.1f : 0.065f};
    const float thick = radii.y * 0.6f;
    // Index 1 comes last so that it overlaps its neighbours. With fewer stacks the missing indices
    // are skipped, and the spacing below recentres those that remain.
    for (const int s : {0, 2, 1}) {
        if (s >= stacks) continue;
        const float x = 0.5f + (s - (stacks - 1) * 0.5f) * 0.3f;
        // At tier 5 the stacks hold 6, 6 and 4 coins from left to right. Stacks other than index 1
        // also stand 0.06 higher, which makes them look further back.
        const int height = perStack - (s == 1 ? 0 : s);
        const float base = 0.8f - (s == 1 ? 0.0f : 0.06f);
        for (int c = 0; c < height; ++c) {
            const float y = base - c * thick;
            // Coins are drawn from the bottom up. The dark ellipse half a thickness lower shows as
            // the rim under the bright face.
            canvas.fill(Ellipse({x, y + thick * 0.5f}, radii), Shade(metal, 0.6f));
            canvas.fill(Ellipse({x, y}, radii), Shade(metal, 1.05f));
            canvas.fill(Ellipse({x, y}, radii * 0.7f), Shade(metal, 0.85f));
        }
    }
}

} // namespace

void PaintLake(IconCanvas& canvas, int tier) {
    static const std::array<Colour, 4> kShores{Hex(0x6FA24A), Hex(0xD8C08A), Hex(0x8C8A84), Hex(0xEEF2F4)};
    // The shore changes every three tiers: 1 to 3 share the first colour, 4 to 6 the second, and
    // tier 13 starts over.
    const Colour shore = kShores[static_cast<std::size_t>(std::max(tier - 1, 0) / 3) % kShores.size()];
    // Taking the fraction scatters neighbouring tiers: 1, 2 and 3 give 0.37, 0.74 and 0.11.
    const float hue = std::fmod(tier * 0.37f, 1.0f);
    const Colour deep = glm::mix(Hex(0x0E4C8A), Hex(0x0B6E6A), hue);
    const Colour shallow = glm::mix(Hex(0x4FB6E8), Hex(0x63D6B8), hue);
    const float turn = tier * 2.1f;
    // The bay moves around the middle with the tier; tier 1 puts it near (0.41, 0.64).
    const glm::vec2 bay{0.5f + 0.17f * std::cos(turn), 0.55f + 0.1f * std::sin(turn)};
    // Land of a few lobes, so every lake has its own outline.
    const auto land = Vertical(Shade(shore, 1.1f), Shade(shore, 0.8f), 0.15f, 0.92f);
    canvas.fill(Ellipse({0.5f, 0.55f}, {0.43f, 0.32f}), land);
    for (int i = 0; i < 3; ++i) {
        // The lobes are 2.2 radians apart and grow from 0.17 to 0.21 in radius, so the outline is
        // uneven as well as turned.
        const float angle = turn + i * 2.2f + tier * 0.7f;
        canvas.fill(Circle({0.5f + 0.27f * std::cos(angle), 0.55f + 0.17f * std::sin(angle)}, 0.17f + 0.02f * i), land);
    }
    // Water is fully deep within about 0.15 of the middle and lightens outward. The main basin and
    // the bay measure from the same point, so their colours meet without a seam.
    const auto water = [&](glm::vec2 p) { return glm::mix(shallow, deep, glm::clamp(1.0f - 2.6f * glm::length(p - glm::vec2(0.5f, 0.55f)) + 0.4f, 0.0f, 1.0f)); };
    canvas.fill(Ellipse({0.5f, 0.56f}, {0.35f, 0.24f}), water);
    canvas.fill(Circle(bay, 0.15f), water);
    // Even tiers get an island in the shore's colour.
    if (tier % 2 == 0) canvas.fill(Ellipse({0.5f + 0.08f * std::sin(turn), 0.55f}, {0.07f, 0.045f}), shore);
    for (int i = 0; i < 2; ++i) {
        const float y = 0.5f + 0.09f * i, x = 0.36f + 0.1f * i;
        canvas.fill(Capsule({x, y}, {x + 0.09f, y}, 0.008f), Colour(1, 1, 1, 0.7f));
    }
    // Pines on the far shore.
    for (int i = 0; i < 1 + tier % 3; ++i) {
        // Tiers 3, 4 and 5 give one, two and three pines, and then the count repeats.
        const float x = 0.2f + 0.09f * i;
        canvas.fill(Polygon({{x, 0.16f}, {x + 0.05f, 0.31f}, {x - 0.05f, 0.31f}}), Hex(0x2E5A2A));
    }
}

void PaintCrate(IconCanvas& canvas, int variant) {
    const Colour wood = variant == 0 ? kWood : Shade(kWood, 0.8f);
    canvas.fill(RoundedBox({0.5f, 0.58f}, {0.35f, 0.28f}, 0.03f), Vertical(Shade(wood, 1.1f), Shade(wood, 0.8f), 0.3f, 0.86f));
    // Two seams, at 0.487 and 0.674, split the front into three equal boards.
    for (int i = 1; i < 3; ++i) canvas.fill(Capsule({0.17f, 0.3f + 0.187f * i}, {0.83f, 0.3f + 0.187f * i}, 0.008f), Shade(wood, 0.55f));
    if (variant == 0) {
        canvas.fill(Capsule({0.2f, 0.34f}, {0.8f, 0.82f}, 0.025f), Shade(wood, 0.75f));
        canvas.fill(Capsule({0.2f, 0.82f}, {0.8f, 0.34f}, 0.025f), Shade(wood, 0.75f));
        return;
    }
    // A chest: a rounded lid, iron bands and a lock.
    canvas.fill(Ellipse({0.5f, 0.32f}, {0.35f, 0.12f}), Shade(wood, 1.1f));
    // The bands come after the lid because they run up over it.
    for (const float x : {0.26f, 0.74f}) canvas.fill(RoundedBox({x, 0.58f}, {0.035f, 0.3f}, 0.01f), kDarkSteel);
    canvas.fill(RoundedBox({0.5f, 0.5f}, {0.06f, 0.07f}, 0.02f), kGold);
}

void PaintStore(IconCanvas& canvas, int variant) {
    const Colour awning = variant == 0 ? Hex(0x2F7FD8) : Hex(0xE0602A);
    canvas.fill(RoundedBox({0.5f, 0.62f}, {0.34f, 0.26f}, 0.02f), Vertical(Hex(0xF2EBDD), Hex(0xC9BFAE), 0.36f, 0.88f));
    for (int i = 0; i < 6; ++i) {
        // Six strips of 0.12 run from 0.14 to 0.86, overhanging the wall by 0.02 on each side.
        // Even strips take the awning colour.
        const float x = 0.14f + 0.12f * i;
        canvas.fill(Polygon({{x, 0.22f}, {x + 0.12f, 0.22f}, {x + 0.12f, 0.38f}, {x + 0.06f, 0.43f}, {x, 0.38f}}), i % 2 ? kWhite : awning);
    }
    canvas.fill(RoundedBox({0.68f, 0.72f}, {0.08f, 0.16f}, 0.02f), Shade(kWood, 0.8f));
    canvas.fill(RoundedBox({0.36f, 0.63f}, {0.14f, 0.1f}, 0.02f), kGlass);
    // What the window shows: a fish at the market, a fin at the dive shop.
    if (variant == 0) {
        canvas.fill(Ellipse({0.37f, 0.63f}, {0.07f, 0.04f}), Hex(0xE0A020));
        canvas.fill(Polygon({{0.29f, 0.63f}, {0.25f, 0.6f}, {0.25f, 0.66f}}), Hex(0xE0A020));
    } else {
        canvas.fill(Polygon({{0.33f, 0.56f}, {0.39f, 0.56f}, {0.43f, 0.71f}, {0.29f, 0.71f}}), Hex(0x3A3A46));
    }
}

void PaintAirRefill(IconCanvas& canvas, int tier) {
    PaintTank(canvas, tier);
    // A green plus badge: air to top up, not a tank to wear.
    canvas.fill(Circle({0.7f, 0.74f}, 0.17f), Vertical(Hex(0x5BD86A), Hex(0x23953A), 0.57f, 0.91f));
    canvas.fill(RoundedBox({0.7f, 0.74f}, {0.1f, 0.03f}, 0.01f), kWhite);
    canvas.fill(RoundedBox({0.7f, 0.74f}, {0.03f, 0.1f}, 0.01f), kWhite);
}

void PaintEnergy(IconCanvas& canvas, int) {
    canvas.fill(Circle({0.5f, 0.5f}, 0.4f), Vertical(Hex(0x6A3FC0), Hex(0x2A1860), 0.1f, 0.9f));
    canvas.fill(Polygon({{0.57f, 0.14f}, {0.3f, 0.55f}, {0.47f, 0.55f}, {0.41f, 0.87f}, {0.71f, 0.43f}, {0.54f, 0.43f}, {0.63f, 0.14f}}),
                Vertical(Hex(0xFFF2A0), Hex(0xF5B820), 0.14f, 0.87f));
}

void PaintGift(IconCanvas& canvas, int tier) {
    const Colour paper = TierColour(tier);
    canvas.fill(RoundedBox({0.5f, 0.63f}, {0.31f, 0.25f}, 0.03f), Vertical(paper, Shade(paper, 0.7f), 0.38f, 0.88f));
    canvas.fill(RoundedBox({0.5f, 0.38f}, {0.36f, 0.08f}, 0.03f), Shade(paper, 1.15f));
    // The ribbon follows the box and lid so that it crosses both in one piece.
    canvas.fill(RoundedBox({0.5f, 0.6f}, {0.05f, 0.3f}, 0.01f), kGold);
    for (const float side : {-1.0f, 1.0f}) canvas.fill(Ellipse({0.5f + side * 0.1f, 0.25f}, {0.1f, 0.06f}), Shade(kGold, 0.9f));
    canvas.fill(Circle({0.5f, 0.27f}, 0.04f), kGold);
}

void PaintGems(IconCanvas& canvas, int tier) {
    // Row n - 1 holds the places for n gems; the rest of each row is zero-filled padding that the
    // loop does not reach.
    static const std::array<std::array<glm::vec2, 6>, 6> kPlaces{{
        {{{0.5f, 0.5f}}},
        {{{0.36f, 0.56f}, {0.64f, 0.44f}}},
        {{{0.3f, 0.62f}, {0.7f, 0.62f}, {0.5f, 0.38f}}},
        {{{0.3f, 0.66f}, {0.7f, 0.66f}, {0.3f, 0.36f}, {0.7f, 0.36f}}},
        {{{0.25f, 0.7f}, {0.5f, 0.72f}, {0.75f, 0.7f}, {0.37f, 0.4f}, {0.63f, 0.4f}}},
        {{{0.25f, 0.72f}, {0.5f, 0.74f}, {0.75f, 0.72f}, {0.25f, 0.38f}, {0.5f, 0.36f}, {0.75f, 0.38f}}},
    }};
    // The clamp also keeps the row index valid, so a tier of 0 shows one gem and a tier of 9 shows
    // six.
    const int count = std::clamp(tier, 1, 6);
    // Gems shrink as they multiply, to fit side by side: 0.36 for one, 0.24 for two or three, 0.18
    // beyond that.
    const float size = count == 1 ? 0.36f : count <= 3 ? 0.24f : 0.18f;
    for (int i = 0; i < count; ++i) {
        const glm::vec2 c = kPlaces[count - 1][i];
        const auto at = [&](float x, float y) { return c + glm::vec2(x, y) * size; };
        canvas.fill(Polygon({at(-0.6f, -0.35f), at(-0.3f, -0.7f), at(0.3f, -0.7f), at(0.6f, -0.35f), at(0.0f, 0.75f)}), Vertical(Hex(0x9FF4FF), Hex(0x1E7FD0), c.y - size, c.y + size));
        // Recolours the part above the widest line as a bright crown; the translucent triangle
        // after it suggests a front facet.
        canvas.fill(Polygon({at(-0.6f, -0.35f), at(-0.3f, -0.7f), at(0.3f, -0.7f), at(0.6f, -0.35f)}), Hex(0xD8FCFF));
        canvas.fill(Polygon({at(-0.25f, -0.35f), at(0.25f, -0.35f), at(0.0f, 0.75f)}), Colour(1, 1, 1, 0.3f));
    }
}

void PaintGoldCoins(IconCanvas& canvas, int tier) { Coins(canvas, tier, kGold); }

void PaintSilverCoins(IconCanvas& canvas, int tier) { Coins(canvas, tier, Hex(0xD6DCE4)); }

void PaintSkip(IconCanvas& canvas, int) {
    canvas.fill(RoundedBox({0.5f, 0.5f}, {0.38f, 0.27f}, 0.08f), Vertical(Hex(0xF05A3A), Hex(0xB02A20), 0.23f, 0.77f));
    canvas.fill(Polygon({{0.38f, 0.34f}, {0.62f, 0.5f}, {0.38f, 0.66f}}), kWhite);
    canvas.fill(RoundedBox({0.67f, 0.5f}, {0.03f, 0.16f}, 0.01f), kWhite);
}

void PaintEmpty(IconCanvas& canvas, int) {
    // A ring given as a distance: the value is negative between radii 0.27 and 0.33. The two
    // corners enclose the outer radius exactly, 0.5 minus and plus 0.33, so they must change with
    // it.
    canvas.fill({[](glm::vec2 p) { return std::abs(glm::length(p - glm::vec2(0.5f)) - 0.3f) - 0.03f; }, glm::vec2(0.17f), glm::vec2(0.83f)},
                Colour(0.7f, 0.74f, 0.8f, 0.6f));
}

} // namespace game::icons
