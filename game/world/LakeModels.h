#pragma once

#include "engine/render/Mesh.h"

namespace game::LakeModels {

// The low-poly models of the lake, coloured per vertex and flat shaded.
engine::render::MeshPtr Boat();
engine::render::MeshPtr Rock(int variant);
engine::render::MeshPtr Weed();
engine::render::MeshPtr Tree();
// The lake floor and its shores: deep in the middle, rising to wooded hills past `shoreRadius`.
float FloorHeight(float x, float z, float shoreRadius);
glm::vec4 GroundColor(float height, const glm::vec3& normal, float waterLevel);

} // namespace game::LakeModels
