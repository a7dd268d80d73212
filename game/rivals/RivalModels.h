#pragma once

namespace engine {
class Templates;
}

namespace game {

// The rival divers, one template per catalog kind ("Models/NPC/NPCdiver".."NPCdiver9"): the
// diver's own humanoid in a suit colour of the kind's, seated for the leap off the boat and
// swimming once under water, with a capsule mover, the brain, the speargun on its back and
// the splash it makes entering the water.
struct RivalModels {
    static void Register(engine::Templates& templates);
};

} // namespace game
