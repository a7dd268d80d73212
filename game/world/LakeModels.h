#pragma once

#include "engine/render/Mesh.h"

namespace game::LakeModels {

// The low-poly models of the lake, coloured per vertex and flat shaded.
engine::render::MeshPtr Boat();
// Shared pieces of the procedural models: a noise value in [0, 1) for a point, a placement
// from a position and Euler angles in degrees, and a cone along +Y closing to a point.
float Hash(float x, float z);
glm::mat4 Placement(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f));
engine::render::MeshPtr Cone(float radius, float height, int segments, const glm::vec4& color);
engine::render::MeshPtr Rock(int variant);
engine::render::MeshPtr Weed();
// Weed and sea grass are lost in the water from this far off: they are not drawn further out.
constexpr float kPlantsSeenTo = 100.0f;
engine::render::MeshPtr Tree();
// The lake floor and its shores around the boat at the origin: a shallow bay under the boat,
// a deep basin beyond, the wooded north shore about 175 ahead and a rim of hills that closes
// the lake some 1150 out on every side.
float FloorHeight(float x, float z);
glm::vec4 GroundColor(float height, const glm::vec3& normal, float waterLevel);

} // namespace game::LakeModels
