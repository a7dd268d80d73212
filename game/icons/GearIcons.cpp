/*
 * Paints each piece of gear as a stack of filled shapes in a unit square with y growing downward,
 * so the order of fills decides what covers what. The tier picks the colour through TierColour,
 * and in some painters it also sets a capped size or adds parts at thresholds. TopLit and Rounded
 * supply shading that varies by point, and Slant lets PaintArrow lay its parts along a diagonal.
 * The painters keep no state and do not clear the canvas, so they can be layered with other
 * drawing.
 */
#include "game/icons/GearIcons.h"

#include "game/icons/IconPalette.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace game::icons {

namespace {

// Light from the upper left: a colour lighter toward the top of a shape's box.
IconCanvas::Paint TopLit(Colour colour, float top, float bottom) {
    // Brightness runs from 1.15 at the top to 0.8 at the bottom and stays flat beyond them; the
    // two must differ. Capturing by value lets the returned painter outlive this call.
    return [=](glm::vec2 p) { return Shade(colour, 1.15f - 0.35f * glm::clamp((p.y - top) / (bottom - top), 0.0f, 1.0f)); };
}

// A cylinder's shading across its width.
IconCanvas::Paint Rounded(Colour colour, float left, float right) {
    return [=](glm::vec2 p) {
        const float across = glm::clamp((p.x - left) / (right - left), 0.0f, 1.0f);
        // The highlight reaches 1.2 at 35% of the width, leaving about 0.83 at the left edge and
        // 0.71 at the right, so the light seems to come from the left.
        return Shade(colour, 0.7f + 0.5f * std::exp(-std::pow((across - 0.35f) / 0.3f, 2.0f)));
    };
}

// Points along a slanted item: u along it from `from` to `to`, v across it in icon units.
struct Slant {
    glm::vec2 from, to;
    glm::vec2 at(float u, float v) const {
        const glm::vec2 along = to - from;
        // Only the crosswise direction is normalised: u is a fraction of the length, while v is a
        // distance in the icon. The end points must differ or there is no direction to normalise.
        const glm::vec2 across = glm::normalize(glm::vec2(-along.y, along.x));
        return from + along * u + across * v;
    }
};

} // namespace

void PaintSpeargun(IconCanvas& canvas, int tier) {
    const Colour body = TierColour(tier);
    // The barrel stops growing at tier 8, where it ends at 0.86, short of the spearhead that
    // starts at 0.88.
    const float x0 = 0.1f, x1 = 0.74f + 0.015f * std::min(tier, 8);
    const float y = 0.42f, thick = 0.042f + 0.003f * std::min(tier, 8);
    // The spear rides on top of the barrel and reaches past the muzzle.
    canvas.fill(Capsule({0.05f, y - thick - 0.012f}, {0.9f, y - thick - 0.012f}, 0.009f), kSteel);
    canvas.fill(Polygon({{0.88f, y - thick - 0.034f}, {0.97f, y - thick - 0.012f}, {0.88f, y - thick + 0.01f}}), kSteel);
    canvas.fill(Polygon({{0.19f, y}, {0.33f, y}, {0.28f, 0.78f}, {0.13f, 0.75f}}), kRubber);
    canvas.fill(Capsule({0.34f, y + 0.02f}, {0.33f, y + 0.12f}, 0.012f), kDarkSteel);
    // Drawn after the grip and trigger so that the barrel hides where they join it.
    canvas.fill(RoundedBox({(x0 + x1) / 2, y}, {(x1 - x0) / 2, thick}, thick), TopLit(body, y - thick, y + thick));
    canvas.fill(Capsule({x0 + 0.04f, y - thick * 0.45f}, {x1 - 0.04f, y - thick * 0.45f}, thick * 0.18f), Colour(1, 1, 1, 0.35f));
    canvas.fill(RoundedBox({x1 - 0.015f, y}, {0.025f, thick + 0.012f}, 0.01f), kDarkSteel);
    // More rubbers, and a line reel, the stronger the gun.
    const int bands = 1 + (std::max(tier, 1) - 1) / 3;
    // Tiers up to 3 get one band, 4 to 6 two and 7 to 9 three, each 0.045 further back from the
    // muzzle.
    for (int i = 0; i < bands; ++i) {
        const float x = x1 - 0.06f - 0.045f * i;
        canvas.fill(Capsule({x, y - thick - 0.01f}, {x - 0.1f, y + thick + 0.07f}, 0.012f), Hex(0x2E6B3A));
    }
    if (tier >= 5) {
        canvas.fill(Circle({0.46f, y + thick + 0.07f}, 0.055f), kDarkSteel);
        canvas.fill(Circle({0.46f, y + thick + 0.07f}, 0.03f), body);
    }
}

void PaintArrow(IconCanvas& canvas, int tier) {
    // Runs from the lower left to the upper right, so a positive v lies toward the lower right.
    const Slant shaft{{0.12f, 0.88f}, {0.88f, 0.12f}};
    const Colour metal = glm::mix(kSteel, TierColour(tier), 0.45f);
    // The shaft stops at 0.8 to leave room for the point, which adds 0.16. With three prongs,
    // whose bases sit 0.04 further on, the tips land exactly at the end of the slant.
    const float tip = 0.8f;
    canvas.fill(Capsule(shaft.at(0.0f, 0), shaft.at(tip, 0), 0.013f), TopLit(metal, 0.1f, 0.9f));
    // A notch for the rubber at the tail, a flopper behind the point.
    canvas.fill(Capsule(shaft.at(0.06f, -0.02f), shaft.at(0.06f, 0.02f), 0.01f), kDarkSteel);
    canvas.fill(Polygon({shaft.at(tip - 0.14f, 0.0f), shaft.at(tip - 0.02f, 0.0f), shaft.at(tip - 0.16f, 0.045f)}), kDarkSteel);
    // Finer guns shoot barbed points, the finest a three-pronged head.
    const int prongs = tier >= 7 ? 3 : 1;
    for (int i = 0; i < prongs; ++i) {
        // Centres the prongs on the shaft: three give offsets of -0.05, 0 and 0.05, and a single
        // one gives 0.
        const float v = (i - (prongs - 1) * 0.5f) * 0.05f;
        if (prongs > 1) canvas.fill(Capsule(shaft.at(tip - 0.02f, 0), shaft.at(tip + 0.04f, v), 0.009f), kSteel);
        const float u = tip + (prongs > 1 ? 0.04f : 0.0f);
        canvas.fill(Polygon({shaft.at(u, v - 0.03f), shaft.at(u + 0.16f, v), shaft.at(u, v + 0.03f)}), kSteel);
        // The barb sits on one side, sweeping back from the base of the point.
        if (tier >= 4) canvas.fill(Polygon({shaft.at(u + 0.02f, v), shaft.at(u - 0.05f, v - 0.05f), shaft.at(u + 0.02f, v - 0.025f)}), kSteel);
    }
}

void PaintFins(IconCanvas& canvas, int tier) {
    const Colour blade = TierColour(tier);
    // The cap at tier 6 gives a spread of 0.19, which still leaves a gap of 0.1 between the lower
    // inner corners of the two blades.
    const float spread = 0.13f + 0.01f * std::min(tier, 6);
    for (const float x : {0.3f, 0.7f}) {
        // The left fin tilts by -0.04 and the right by 0.04, so the pair splays outward.
        const float tilt = (x - 0.5f) * 0.2f;
        // Corner order matters: the rails below join 0 to 4 and 1 to 2, the left and right edges.
        const std::vector<glm::vec2> outline{{x - 0.09f, 0.3f}, {x + 0.09f, 0.3f}, {x + spread + tilt, 0.9f}, {x + tilt, 0.84f}, {x - spread + tilt, 0.9f}};
        // Unlike TopLit, this brightens downward, from 0.8 at the foot to 1.2 at the tip.
        canvas.fill(Polygon(outline), [=](glm::vec2 p) { return Shade(blade, 0.8f + 0.4f * glm::clamp((p.y - 0.3f) / 0.6f, 0.0f, 1.0f)); });
        // Stiff rails along both edges.
        canvas.fill(Capsule(outline[0], outline[4], 0.014f), Shade(blade, 0.55f));
        canvas.fill(Capsule(outline[1], outline[2], 0.014f), Shade(blade, 0.55f));
        // The foot pocket covers the upper end of the blade and its rails, and the dark ellipse on
        // it forms the opening.
        canvas.fill(RoundedBox({x, 0.22f}, {0.1f, 0.12f}, 0.07f), TopLit(kRubber, 0.1f, 0.34f));
        canvas.fill(Ellipse({x, 0.15f}, {0.055f, 0.03f}), Hex(0x070809));
    }
}

void PaintWetsuit(IconCanvas& canvas, int tier) {
    const bool bare = tier <= 0;
    const Colour suit = bare ? kSkin : Shade(TierColour(tier), 0.6f);
    const Colour panel = bare ? kSkin : TierColour(tier);
    // Arms and legs go down first so that the torso covers their inner ends.
    for (const float side : {-1.0f, 1.0f}) {
        canvas.fill(Capsule({0.5f + side * 0.14f, 0.3f}, {0.5f + side * 0.27f, 0.6f}, 0.05f), suit);
        canvas.fill(Capsule({0.5f + side * 0.08f, 0.62f}, {0.5f + side * 0.1f, 0.9f}, 0.062f), suit);
    }
    if (bare) canvas.fill(Circle({0.5f, 0.13f}, 0.075f), kSkin);
    canvas.fill(RoundedBox({0.5f, 0.45f}, {0.16f, 0.21f}, 0.07f), TopLit(suit, 0.24f, 0.66f));
    // The bare body gets trunks and stops here, since the panels, zip and collar belong to a suit.
    if (bare) {
        canvas.fill(RoundedBox({0.5f, 0.62f}, {0.165f, 0.06f}, 0.03f), Hex(0x1F4E8C));
        return;
    }
    // Coloured side panels and a zip.
    for (const float side : {-1.0f, 1.0f}) canvas.fill(RoundedBox({0.5f + side * 0.11f, 0.45f}, {0.03f, 0.17f}, 0.03f), panel);
    canvas.fill(Capsule({0.5f, 0.27f}, {0.5f, 0.6f}, 0.008f), kSteel);
    canvas.fill(Ellipse({0.5f, 0.25f}, {0.08f, 0.035f}), Shade(suit, 0.6f));
}

void PaintMask(IconCanvas& canvas, int tier) {
    const Colour frame = TierColour(tier);
    // The strap spans the whole width, but the frame drawn over it leaves just the two ends
    // showing.
    canvas.fill(Capsule({0.06f, 0.46f}, {0.94f, 0.46f}, 0.035f), kRubber);
    canvas.fill(RoundedBox({0.5f, 0.46f}, {0.36f, 0.19f}, 0.12f), TopLit(frame, 0.27f, 0.65f));
    canvas.fill(Polygon({{0.42f, 0.56f}, {0.58f, 0.56f}, {0.55f, 0.74f}, {0.45f, 0.74f}}), Shade(frame, 0.75f));
    const auto glass = [](glm::vec2 p) { return Shade(kGlass, 1.2f - 0.6f * glm::clamp((p.y - 0.32f) / 0.26f, 0.0f, 1.0f)); };
    // Plain masks have two lenses, the better ones one wide pane.
    if (tier >= 4) {
        canvas.fill(RoundedBox({0.5f, 0.44f}, {0.29f, 0.12f}, 0.07f), glass);
    } else {
        for (const float x : {0.35f, 0.65f}) canvas.fill(RoundedBox({x, 0.44f}, {0.125f, 0.11f}, 0.05f), glass);
    }
    // Drawn last so that it lies on the glass; its position falls inside both the wide pane and
    // the left lens.
    canvas.fill(Capsule({0.27f, 0.37f}, {0.36f, 0.35f}, 0.012f), Colour(1, 1, 1, 0.7f));
}

void PaintTank(IconCanvas& canvas, int tier) {
    const Colour shell = TierColour(tier);
    // The width stops growing at tier 4, with a half width of 0.18.
    const float half = 0.14f + 0.01f * std::min(tier, 4);
    canvas.fill(RoundedBox({0.5f, 0.21f}, {0.05f, 0.05f}, 0.01f), kSteel);
    canvas.fill(RoundedBox({0.5f, 0.15f}, {0.12f, 0.035f}, 0.015f), Rounded(kSteel, 0.38f, 0.62f));
    canvas.fill(Circle({0.64f, 0.15f}, 0.045f), kRubber);
    // The shading limits follow the same half width, which keeps the highlight in place as the
    // tank widens. The large corner radius rounds the ends into domes.
    canvas.fill(RoundedBox({0.5f, 0.58f}, {half, 0.33f}, half * 0.9f), Rounded(shell, 0.5f - half, 0.5f + half));
    canvas.fill(RoundedBox({0.5f, 0.52f}, {half + 0.01f, 0.025f}, 0.01f), kRubber);
    canvas.fill(RoundedBox({0.5f, 0.7f}, {half + 0.01f, 0.025f}, 0.01f), kRubber);
}

void PaintDiver(IconCanvas& canvas, int tier) {
    const Colour kit = TierColour(tier);
    // The ellipse is centred near the bottom edge, so the icon cuts it off and just the shoulders
    // remain.
    canvas.fill(Ellipse({0.5f, 0.98f}, {0.38f, 0.3f}), TopLit(Shade(kit, 0.55f), 0.7f, 1.0f));
    canvas.fill(Circle({0.5f, 0.44f}, 0.23f), TopLit(Hex(0x1C2430), 0.2f, 0.68f));
    // The face is smaller than the dark circle behind it, which leaves a hood showing around it.
    canvas.fill(Ellipse({0.5f, 0.5f}, {0.14f, 0.16f}), kSkin);
    canvas.fill(RoundedBox({0.5f, 0.42f}, {0.19f, 0.085f}, 0.05f), kit);
    // No clamp is needed here: the pane spans y from 0.36 to 0.47, so the factor stays between 1.2
    // and 0.98.
    canvas.fill(RoundedBox({0.5f, 0.415f}, {0.15f, 0.055f}, 0.035f), [](glm::vec2 p) { return Shade(kGlass, 1.2f - 2.0f * (p.y - 0.36f)); });
    // The snorkel up the side of the head, its mouthpiece under the mask.
    canvas.fill(Capsule({0.6f, 0.6f}, {0.74f, 0.6f}, 0.022f), kRubber);
    canvas.fill(Capsule({0.74f, 0.6f}, {0.76f, 0.13f}, 0.025f), kit);
}

void PaintBackpack(IconCanvas& canvas, int tier) {
    // Tier 0 and below use a fixed cloth colour in place of a tier colour; the pouch and glove
    // follow the same rule.
    const Colour cloth = tier > 0 ? TierColour(tier) : Hex(0x6B7A3A);
    canvas.fill(Capsule({0.4f, 0.2f}, {0.6f, 0.2f}, 0.035f), Shade(cloth, 0.5f));
    canvas.fill(RoundedBox({0.5f, 0.57f}, {0.28f, 0.33f}, 0.1f), TopLit(cloth, 0.24f, 0.9f));
    canvas.fill(RoundedBox({0.5f, 0.37f}, {0.28f, 0.13f}, 0.09f), Shade(cloth, 0.75f));
    canvas.fill(RoundedBox({0.5f, 0.7f}, {0.17f, 0.11f}, 0.05f), Shade(cloth, 0.85f));
    // The buckle goes on last because it straddles the lower edge of the flap at 0.5.
    canvas.fill(RoundedBox({0.5f, 0.48f}, {0.04f, 0.035f}, 0.01f), kGold);
}

void PaintPouch(IconCanvas& canvas, int tier) {
    const Colour cloth = tier > 0 ? TierColour(tier) : Hex(0xB59A5A);
    canvas.fill(Capsule({0.06f, 0.32f}, {0.94f, 0.32f}, 0.04f), kRubber);
    canvas.fill(RoundedBox({0.5f, 0.56f}, {0.21f, 0.24f}, 0.08f), TopLit(cloth, 0.32f, 0.8f));
    // The flap comes down to a point at 0.54, just below the stud that appears to hold it shut.
    canvas.fill(Polygon({{0.29f, 0.34f}, {0.71f, 0.34f}, {0.71f, 0.46f}, {0.5f, 0.54f}, {0.29f, 0.46f}}), Shade(cloth, 0.75f));
    canvas.fill(Circle({0.5f, 0.5f}, 0.025f), kGold);
}

void PaintGlove(IconCanvas& canvas, int tier) {
    const Colour neoprene = tier > 0 ? TierColour(tier) : Hex(0x2A3442);
    for (int i = 0; i < 4; ++i) {
        const float x = 0.37f + 0.085f * i;
        // The fingers fan out by up to 0.03 either side. The tip height depends on the distance
        // from 1.3, so the second finger is the longest, at 0.169, and the last the shortest, at
        // 0.211.
        canvas.fill(Capsule({x, 0.5f}, {x + (i - 1.5f) * 0.02f, 0.16f + 0.03f * std::abs(i - 1.3f)}, 0.042f), TopLit(neoprene, 0.1f, 0.6f));
    }
    canvas.fill(Capsule({0.34f, 0.62f}, {0.18f, 0.44f}, 0.045f), neoprene);
    // The palm is painted after the fingers and thumb to hide their lower ends.
    canvas.fill(RoundedBox({0.5f, 0.6f}, {0.18f, 0.18f}, 0.08f), TopLit(neoprene, 0.42f, 0.78f));
    canvas.fill(RoundedBox({0.5f, 0.84f}, {0.17f, 0.07f}, 0.02f), Shade(neoprene, 0.6f));
}

} // namespace game::icons
