/*
 * Draws the layers of the shop's diver figure and registers them with the atlas. AddPersonIcons
 * leaves one callback for each front or back layer a kind names, and DrawPersonLayer picks the
 * painter by category, with num as the tier. The painters work in one frame, so the layers line up
 * when stacked. Part of that frame is in the constants at the top and part is written as plain
 * numbers in the painters, so a change to the figure's proportions must touch both.
 */
#include "game/icons/PersonIcons.h"

#include "engine/ui/SpriteAtlas.h"
#include "game/equipment/EquipmentCatalog.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/icons/IconCanvas.h"
#include "game/icons/IconPalette.h"

#include <string>

namespace game {

namespace icons {

namespace {

// The figure's frame, in picture units: head, shoulders, hips, wrists and ankles.
constexpr glm::vec2 kHead{0.5f, 0.16f};
constexpr float kHeadRadius = 0.072f;
constexpr glm::vec2 kTorso{0.5f, 0.40f};
// Half sizes: the torso covers x 0.395 to 0.605 and y 0.26 to 0.54.
constexpr glm::vec2 kTorsoHalf{0.105f, 0.14f};
constexpr float kLimbRadius = 0.036f;
constexpr float kLegRadius = 0.046f;

// The order of the ends matters: Body shortens a limb from its far end, and Fins takes a leg's
// `to` as the ankle.
struct Limb {
    glm::vec2 from, to;
};
constexpr Limb kArms[] = {{{0.40f, 0.29f}, {0.31f, 0.53f}}, {{0.60f, 0.29f}, {0.69f, 0.53f}}};
constexpr Limb kLegs[] = {{{0.45f, 0.55f}, {0.43f, 0.85f}}, {{0.55f, 0.55f}, {0.57f, 0.85f}}};

// With zero alpha the halo adds nothing when the canvas is turned into bytes.
const Colour kNoHalo{0.0f, 0.0f, 0.0f, 0.0f};
const Colour kBodyHalo{0.86f, 0.93f, 1.0f, 0.45f};

// Shades from 1.15 times the colour at the top to 0.8 at the bottom and holds those values beyond.
// The two heights must differ.
IconCanvas::Paint Lit(Colour colour, float top, float bottom) {
    return [=](glm::vec2 p) { return Shade(colour, 1.15f - 0.35f * glm::clamp((p.y - top) / (bottom - top), 0.0f, 1.0f)); };
}

// The limbs come first so the torso covers their joints. A limbReach below 1 ends them early: at
// 0.92 the left arm stops at y 0.51 instead of 0.53, which leaves the hands and feet of the bare
// figure showing under a suit.
void Body(IconCanvas& canvas, Colour colour, float limbReach) {
    for (const Limb& arm : kArms) canvas.fill(Capsule(arm.from, arm.from + (arm.to - arm.from) * limbReach, kLimbRadius), colour);
    for (const Limb& leg : kLegs) canvas.fill(Capsule(leg.from, leg.from + (leg.to - leg.from) * limbReach, kLegRadius), colour);
    canvas.fill(RoundedBox(kTorso, kTorsoHalf, 0.05f), Lit(colour, kTorso.y - kTorsoHalf.y, kTorso.y + kTorsoHalf.y));
}

void Bare(IconCanvas& canvas) {
    Body(canvas, kSkin, 1.0f);
    // The neck starts at the head's centre, so the head must be painted after it to hide the upper
    // end.
    canvas.fill(Capsule({0.5f, kHead.y}, {0.5f, 0.27f}, 0.03f), kSkin);
    canvas.fill(Circle(kHead, kHeadRadius), Lit(kSkin, kHead.y - kHeadRadius, kHead.y + kHeadRadius));
    canvas.fill(RoundedBox({0.5f, 0.55f}, {0.11f, 0.04f}, 0.02f), Hex(0x1F4E8C));
}

void Suit(IconCanvas& canvas, int tier) {
    // The suit is darkened so that the side panels, in the full tier colour, stand out.
    const Colour suit = Shade(TierColour(tier), 0.55f);
    Body(canvas, suit, 0.92f);
    for (const float side : {-1.0f, 1.0f}) {
        canvas.fill(RoundedBox({0.5f + side * 0.075f, kTorso.y}, {0.022f, 0.12f}, 0.02f), TierColour(tier));
    }
    canvas.fill(Capsule({0.5f, 0.28f}, {0.5f, 0.5f}, 0.006f), kSteel);
}

// The hood rises behind the head.
void SuitBack(IconCanvas& canvas, int tier) { canvas.fill(Circle({kHead.x, kHead.y + 0.01f}, kHeadRadius + 0.02f), Shade(TierColour(tier), 0.45f)); }

void Mask(IconCanvas& canvas, int tier) {
    // Strap, frame and glass go from back to front; the glass is smaller than the frame, which
    // leaves a rim in the tier colour.
    canvas.fill(Capsule({kHead.x - kHeadRadius, kHead.y - 0.005f}, {kHead.x + kHeadRadius, kHead.y - 0.005f}, 0.012f), kRubber);
    canvas.fill(RoundedBox({kHead.x, kHead.y - 0.005f}, {0.058f, 0.03f}, 0.018f), TierColour(tier));
    canvas.fill(RoundedBox({kHead.x, kHead.y - 0.005f}, {0.046f, 0.02f}, 0.012f), Lit(kGlass, kHead.y - 0.03f, kHead.y + 0.02f));
}

void Fins(IconCanvas& canvas, int tier) {
    const Colour blade = TierColour(tier);
    for (const Limb& leg : kLegs) {
        const glm::vec2 ankle = leg.to;
        // The blade widens from 0.07 at the ankle to 0.1 at the tip. The rubber foot piece is
        // painted afterwards to cover the blade's top edge.
        canvas.fill(Polygon({{ankle.x - 0.035f, ankle.y - 0.01f}, {ankle.x + 0.035f, ankle.y - 0.01f}, {ankle.x + 0.05f, 0.98f}, {ankle.x - 0.05f, 0.98f}}),
                    Lit(blade, ankle.y, 0.98f));
        canvas.fill(RoundedBox({ankle.x, ankle.y}, {0.04f, 0.022f}, 0.015f), kRubber);
    }
}

void TankStraps(IconCanvas& canvas, int tier) {
    // Mirrored about the middle at x 0.5, the straps draw closer together towards the waist.
    for (const float side : {-1.0f, 1.0f}) canvas.fill(Capsule({0.5f + side * 0.085f, 0.28f}, {0.5f + side * 0.07f, 0.52f}, 0.012f), kRubber);
    canvas.fill(Capsule({0.43f, 0.45f}, {0.57f, 0.45f}, 0.011f), kRubber);
    canvas.fill(Circle({0.5f, 0.25f}, 0.02f), TierColour(tier));
}

// The tanks show beside the diver's back.
void Tanks(IconCanvas& canvas, int tier) {
    const Colour metal = TierColour(tier);
    for (const float side : {-1.0f, 1.0f}) {
        // The centres fall at x 0.375 and 0.625. Each tank is 0.09 wide, so its outer part from
        // 0.33 shows past the torso's edge at 0.395 when this layer lies behind the body.
        const glm::vec2 centre{0.5f + side * 0.125f, 0.39f};
        canvas.fill(RoundedBox(centre, {0.045f, 0.13f}, 0.04f), Lit(metal, centre.y - 0.13f, centre.y + 0.13f));
        canvas.fill(RoundedBox({centre.x, centre.y - 0.145f}, {0.014f, 0.02f}, 0.006f), kDarkSteel);
    }
}

} // namespace

std::vector<std::uint8_t> DrawPersonLayer(const EquipmentPassport1& kind, bool back) {
    IconCanvas canvas(kPersonPictureSide);
    const int tier = kind.num;
    switch (kind.equipmentCategory) {
    case EquipmentCategory::WetSuits:
        // A wetsuit numbered zero or less is the undressed figure itself, the base the other
        // layers are stacked on.
        if (kind.num <= 0) Bare(canvas);
        else if (back) SuitBack(canvas, tier);
        else Suit(canvas, tier);
        break;
    case EquipmentCategory::Masks: Mask(canvas, tier); break;
    case EquipmentCategory::Fins: Fins(canvas, tier); break;
    case EquipmentCategory::Aqualungs:
        if (back) Tanks(canvas, tier);
        else TankStraps(canvas, tier);
        break;
    // Other categories leave the canvas clear, which gives a fully transparent picture.
    default: break;
    }
    // Only the bare figure is outlined; the layers over it keep their own edges.
    const bool outline = kind.equipmentCategory == EquipmentCategory::WetSuits && kind.num <= 0;
    return canvas.rgba(outline ? kBodyHalo : kNoHalo);
}

} // namespace icons

void AddPersonIcons(engine::ui::SpriteAtlas& atlas, const EquipmentCatalog& catalog) {
    for (const EquipmentCatalog::Descriptor& kind : catalog.eqRes) {
        if (!kind) continue;
        // Front and back have names of their own, and an empty name means there is no such layer,
        // so a kind can add none, one or two pictures.
        for (const bool back : {false, true}) {
            const std::string& name = back ? kind->iconPersonAdditional : kind->iconPerson;
            if (name.empty() || atlas.contains(name)) continue;
            // Both values are copied because the drawing happens after the loops have ended.
            atlas.addDeferred(name, icons::kPersonPictureSide, icons::kPersonPictureSide, [kind, back] { return icons::DrawPersonLayer(*kind, back); });
        }
    }
}

} // namespace game
