#pragma once

namespace engine {
class PhysicsLayers;
}

namespace game {

// The game's named collision layers: the lake floor that fish probe ("plane") and the fish
// bodies that aiming casts against ("enemy").
struct GameLayers {
    static constexpr int kPlane = 8;
    static constexpr int kEnemy = 9;
    // Gives the layers their names; harmless to call again.
    static void Name(engine::PhysicsLayers& layers);
};

} // namespace game
