#pragma once

#include "engine/anim/SkinData.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/Mesh.h"
#include "game/equipment/EquipmentType.h"

#include <memory>
#include <vector>

namespace game {

// One model of the diver's wardrobe, modelled in the skeleton's rest pose.
struct OutfitModel {
    EquipmentType kind = EquipmentType::None;
    engine::render::MeshPtr mesh;
    std::shared_ptr<engine::SkinData> skin;
};

// The bare body (NakedBody: skin and swim trunks) and a low-poly model of every wetsuit,
// pair of fins, mask and aqualung, each in the colours of its tier as the shop pictures it.
// A wetsuit is the whole body dressed; fins, masks and aqualungs go over either.
std::vector<OutfitModel> BuildDiverOutfit(const engine::Skeleton& skeleton);

// The number of the kind's tier (1 for the plainest), 0 for the bare body.
int OutfitTier(EquipmentType kind);

} // namespace game
