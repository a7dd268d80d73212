#pragma once

#include "engine/render/Mesh.h"

namespace game::SceneryModels {

// The low-poly scenery of the lake floor, each a small patch a few units across with its
// base at y 0, coloured per vertex and flat shaded; every variant looks different.
engine::render::MeshPtr Coral(int variant);   // 0: branching fan, 1: round brain coral with tubes
engine::render::MeshPtr Grass(int variant);   // meadow tufts, 0 to 5
engine::render::MeshPtr SeaRock(int variant); // boulder groups, 0 and 1
engine::render::MeshPtr Seaweed(int variant); // kelp and ribbon weed, 0 to 6
engine::render::MeshPtr SeaGrass();    // a light tuft the floor tiles carry as foliage
engine::render::MeshPtr Jellyfish(bool moon);
engine::render::MeshPtr ShoalFish();          // one small fish of a shoal, nose along +Z
engine::render::MeshPtr Buoy();
engine::render::MeshPtr Driftwood();

} // namespace game::SceneryModels
