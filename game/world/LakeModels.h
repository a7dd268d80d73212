#pragma once

#include "engine/render/Mesh.h"

namespace game::LakeModels {

// The low-poly models of the lake, coloured per vertex and flat shaded.
engine::render::MeshPtr Boat();
engine::render::MeshPtr Rock(int variant);
engine::render::MeshPtr Weed();
engine::render::MeshPtr Tree();
// The lake floor and its shores around the boat at the origin: a shallow bay under the boat,
// a deep basin beyond, the wooded north shore about 175 ahead and a rim of hills that closes
// the lake some 1150 out on every side.
float FloorHeight(float x, float z);
glm::vec4 GroundColor(float height, const glm::vec3& normal, float waterLevel);

} // namespace game::LakeModels
