#include "game/player/DiverOutfit.h"

#include "engine/render/MeshKit.h"
#include "game/equipment/EquipmentData.h"
#include "game/icons/IconPalette.h"
#include "game/player/SkinnedModelBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <string>

namespace game {

namespace {

namespace render = engine::render;
using render::MeshKit::box;
using render::MeshKit::cylinder;
using render::MeshKit::sphere;

const glm::vec4 kTrunks{0.12f, 0.31f, 0.55f, 1.0f}; // the bare body's swim trunks, as its shop picture
const glm::vec4 kHair{0.2f, 0.13f, 0.08f, 1.0f};
const std::array<const char*, 2> kSides{"Left", "Right"};

glm::mat4 At(glm::vec3 position) { return glm::translate(glm::mat4(1.0f), position); }

// How a body is dressed: the bare body and each wetsuit are this one figure in other colours
// and with more pieces the finer the suit.
struct BodyLook {
    glm::vec4 torso, band, arms, legs, hands, feet, stripe;
    bool suit = false;
    int tier = 0;
};

void Head(SkinnedModelBuilder& body, const BodyLook& look) {
    const glm::vec3 head = body.Joint("Head");
    body.Piece("Head", *sphere(0.115f, 14, 10, icons::kSkin),
               glm::scale(At(head + glm::vec3(0, 0.1f, 0)), {1, 1.12f, 1.05f}));
    // Hair, or a hood over the back of the head for the warmer suits.
    const bool hood = look.suit && look.tier >= 3;
    body.Piece("Head", *sphere(0.122f, 14, 10, hood ? look.torso : kHair), At(head + glm::vec3(0, 0.13f, -0.035f)));
}

void Torso(SkinnedModelBuilder& body, const BodyLook& look) {
    // Height, width, depth of each ring; trunks or the suit below the waist.
    const std::array<glm::vec3, 9> rings{{{0.86f, 0.3f, 0.2f}, {0.95f, 0.34f, 0.24f}, {1.08f, 0.3f, 0.2f},
                                          {1.2f, 0.29f, 0.19f}, {1.32f, 0.36f, 0.23f}, {1.44f, 0.4f, 0.24f},
                                          {1.5f, 0.3f, 0.2f}, {1.56f, 0.12f, 0.12f}, {1.62f, 0.1f, 0.1f}}};
    std::vector<std::pair<glm::vec3, glm::vec4>> coloured;
    for (const glm::vec3& r : rings) {
        glm::vec4 colour = r.x < 1.02f ? look.legs : look.torso;
        if (r.x > 1.28f && r.x < 1.36f) colour = look.band;
        if (r.x > 1.53f) colour = look.suit ? look.torso : icons::kSkin;
        coloured.emplace_back(r, colour);
    }
    body.Torso(coloured, {{"Hips", 0.0f}, {"Spine", 1.12f}, {"Chest", 1.3f}, {"Neck", 1.53f}});
    if (!look.suit) return;
    const glm::vec3 chest = body.Joint("Chest");
    // A zip up the front; the finest suits add a padded chest plate to load a speargun on.
    body.Piece("Chest", *box({0.015f, 0.3f, 0.01f}, icons::kSteel), At(chest + glm::vec3(0, 0.06f, 0.118f)));
    if (look.tier >= 6) body.Piece("Chest", *box({0.2f, 0.14f, 0.03f}, look.stripe), At(chest + glm::vec3(0.05f, 0.1f, 0.115f)));
}

void Limbs(SkinnedModelBuilder& body, const BodyLook& look, const std::string& s) {
    const auto bone = [&](const char* part) { return s + part; };
    const glm::vec3 shoulder = body.Joint(bone("UpperArm"));
    const glm::vec3 elbow = body.Joint(bone("LowerArm"));
    const glm::vec3 wrist = body.Joint(bone("Hand"));
    const glm::vec3 hip = body.Joint(bone("UpperLeg"));
    const glm::vec3 knee = body.Joint(bone("LowerLeg"));
    const glm::vec3 ankle = body.Joint(bone("Foot"));
    const glm::vec3 out = glm::normalize(wrist - elbow);
    body.Limb(bone("UpperArm"), "Chest", shoulder, elbow, 0.058f, look.arms);
    body.Limb(bone("LowerArm"), bone("UpperArm"), elbow, wrist, 0.048f, look.arms);
    body.Piece(bone("Hand"), *box({0.13f, 0.04f, 0.08f}, look.hands), At(wrist + out * 0.07f));
    body.Limb(bone("UpperLeg"), "Hips", hip, knee, 0.082f, look.legs);
    body.Limb(bone("LowerLeg"), bone("UpperLeg"), knee, ankle, 0.062f, look.suit ? look.legs : icons::kSkin);
    body.Piece(bone("Foot"), *box({0.09f, 0.06f, 0.2f}, look.feet), At(ankle + glm::vec3(0, -0.03f, 0.06f)));
    if (!look.suit) {
        // The trunks' legs over the tops of the thighs, skin below.
        body.Piece(bone("UpperLeg"), *cylinder(0.09f, 0.14f, 10, kTrunks), At(hip + glm::vec3(0, -0.08f, 0)));
        return;
    }
    // The tier's colour down the outside of the thigh, and of the arm on the finer suits.
    body.Piece(bone("UpperLeg"), *box({0.02f, 0.34f, 0.06f}, look.stripe),
               At((hip + knee) * 0.5f + glm::vec3(out.x * 0.075f, 0, 0)));
    if (look.tier >= 2) {
        body.Piece(bone("UpperArm"), *box({0.22f, 0.02f, 0.05f}, look.stripe), At((shoulder + elbow) * 0.5f + glm::vec3(0, 0.055f, 0)));
    }
    if (look.tier >= 5) body.Piece(bone("LowerLeg"), *box({0.13f, 0.1f, 0.05f}, look.stripe), At(knee + glm::vec3(0, -0.06f, 0.055f)));
}

SkinnedModelBuilder Body(const engine::Skeleton& skeleton, EquipmentType kind, const BodyLook& look) {
    SkinnedModelBuilder body(skeleton, std::string(EquipmentTypeName(kind)));
    Torso(body, look);
    Head(body, look);
    for (const char* side : kSides) Limbs(body, look, side);
    return body;
}

BodyLook Bare() {
    return {icons::kSkin, icons::kSkin, icons::kSkin, kTrunks, icons::kSkin, icons::kSkin, kTrunks, false, 0};
}

// Dark neoprene of the tier's colour with panels of the colour itself, as in the shop.
BodyLook Wetsuit(int tier) {
    const glm::vec4 panel = icons::TierColour(tier);
    const glm::vec4 neoprene = icons::Shade(panel, 0.6f);
    const glm::vec4 hands = tier >= 4 ? neoprene : icons::kSkin;
    return {neoprene, panel, neoprene, neoprene, hands, icons::Shade(neoprene, 0.7f), panel, true, tier};
}

// A rubber foot pocket and a blade reaching on from the toes, longer the finer the fins.
SkinnedModelBuilder Fins(const engine::Skeleton& skeleton, EquipmentType kind, int tier) {
    SkinnedModelBuilder fins(skeleton, std::string(EquipmentTypeName(kind)));
    const glm::vec4 blade = icons::TierColour(tier);
    const float length = 0.4f + 0.05f * tier, width = 0.15f + 0.01f * tier;
    for (const char* side : kSides) {
        const std::string foot = std::string(side) + "Foot";
        const glm::vec3 ankle = fins.Joint(foot);
        fins.Piece(foot, *box({0.11f, 0.08f, 0.23f}, icons::kRubber), At(ankle + glm::vec3(0, -0.03f, 0.065f)));
        const glm::vec3 middle = ankle + glm::vec3(0, -0.04f, 0.1f + length / 2);
        fins.Piece(foot, *box({width, 0.012f, length}, blade), At(middle));
        for (const float edge : {-1.0f, 1.0f}) {
            fins.Piece(foot, *box({0.014f, 0.022f, length}, icons::Shade(blade, 0.55f)), At(middle + glm::vec3(edge * width / 2, 0, 0)));
        }
    }
    return fins;
}

// A frame in the tier's colour round two lenses, or one wide pane on the finer masks, its
// strap, and a snorkel of the same colour up the side of the head.
SkinnedModelBuilder Mask(const engine::Skeleton& skeleton, EquipmentType kind, int tier) {
    SkinnedModelBuilder mask(skeleton, std::string(EquipmentTypeName(kind)));
    const glm::vec4 frame = icons::TierColour(tier);
    const glm::vec3 eyes = mask.Joint("Head") + glm::vec3(0, 0.12f, 0);
    mask.Piece("Head", *box({0.2f, 0.09f, 0.06f}, frame), At(eyes + glm::vec3(0, 0, 0.1f)));
    if (tier >= 4) {
        mask.Piece("Head", *box({0.17f, 0.06f, 0.012f}, icons::kGlass), At(eyes + glm::vec3(0, 0, 0.132f)));
    } else {
        for (const float x : {-0.045f, 0.045f}) {
            mask.Piece("Head", *box({0.07f, 0.055f, 0.012f}, icons::kGlass), At(eyes + glm::vec3(x, 0, 0.132f)));
        }
    }
    mask.Piece("Head", *box({0.25f, 0.03f, 0.2f}, icons::kRubber), At(eyes + glm::vec3(0, 0, 0.01f)));
    mask.Piece("Head", *cylinder(0.014f, 0.34f, 8, frame), At(eyes + glm::vec3(-0.13f, 0.12f, 0.02f)));
    return mask;
}

// A tank on the back in the tier's colour, bigger the finer it is, with its valve, bands and
// harness straps.
SkinnedModelBuilder Aqualung(const engine::Skeleton& skeleton, EquipmentType kind, int tier) {
    SkinnedModelBuilder tank(skeleton, std::string(EquipmentTypeName(kind)));
    const glm::vec4 shell = icons::TierColour(tier);
    const float radius = 0.08f + 0.01f * tier, height = 0.46f + 0.06f * tier;
    const glm::vec3 middle = tank.Joint("Chest") + glm::vec3(0, 0.0f, -(0.12f + radius));
    tank.Piece("Chest", *cylinder(radius, height, 12, shell), At(middle));
    tank.Piece("Chest", *cylinder(0.03f, 0.08f, 8, icons::kSteel), At(middle + glm::vec3(0, height / 2 + 0.04f, 0)));
    for (const float at : {-0.25f, 0.25f}) {
        tank.Piece("Chest", *cylinder(radius + 0.006f, 0.035f, 12, icons::kRubber), At(middle + glm::vec3(0, at * height, 0)));
    }
    for (const float x : {-0.09f, 0.09f}) {
        tank.Piece("Chest", *box({0.045f, 0.36f, 0.02f}, icons::kRubber), At(tank.Joint("Chest") + glm::vec3(x, 0.06f, 0.122f)));
        tank.Piece("Chest", *box({0.045f, 0.02f, 0.26f}, icons::kRubber), At(tank.Joint("Chest") + glm::vec3(x, 0.24f, 0.0f)));
    }
    return tank;
}

OutfitModel Finish(EquipmentType kind, const SkinnedModelBuilder& model) { return {kind, model.mesh(), model.Skin()}; }

} // namespace

int OutfitTier(EquipmentType kind) {
    for (const EquipmentCategory category :
         {EquipmentCategory::WetSuits, EquipmentCategory::Fins, EquipmentCategory::Masks, EquipmentCategory::Aqualungs}) {
        const auto& kinds = EquipmentData::KindsOf(category);
        const auto found = std::ranges::find(kinds, kind);
        if (found != kinds.end()) return static_cast<int>(found - kinds.begin()) + 1;
    }
    return 0;
}

std::vector<OutfitModel> BuildDiverOutfit(const engine::Skeleton& skeleton) {
    std::vector<OutfitModel> outfit;
    outfit.push_back(Finish(EquipmentType::NakedBody, Body(skeleton, EquipmentType::NakedBody, Bare())));
    for (const EquipmentType kind : EquipmentData::KindsOf(EquipmentCategory::WetSuits)) {
        outfit.push_back(Finish(kind, Body(skeleton, kind, Wetsuit(OutfitTier(kind)))));
    }
    for (const EquipmentType kind : EquipmentData::KindsOf(EquipmentCategory::Fins)) {
        outfit.push_back(Finish(kind, Fins(skeleton, kind, OutfitTier(kind))));
    }
    for (const EquipmentType kind : EquipmentData::KindsOf(EquipmentCategory::Masks)) {
        outfit.push_back(Finish(kind, Mask(skeleton, kind, OutfitTier(kind))));
    }
    for (const EquipmentType kind : EquipmentData::KindsOf(EquipmentCategory::Aqualungs)) {
        outfit.push_back(Finish(kind, Aqualung(skeleton, kind, OutfitTier(kind))));
    }
    return outfit;
}

} // namespace game
