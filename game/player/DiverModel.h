#pragma once

namespace engine {
class Object;
class World;
} // namespace engine

namespace game {

// The diver's figures: a humanoid skeleton posed by the diver's animations, with the bare body
// and every wetsuit, pair of fins, mask and aqualung skinned to it under a "Clothes" object
// whose ClothesController shows what is worn; the swimming figure's body carries hit zones
// (PlayersAreaComponent). One sits on the boat and dives (the boat controller), one lies prone
// and kicks (the swimming controller), on a pivot that turns it to its heading
// (SwimmerHeading). Both face +Z from the diver's origin.
engine::Object* BuildSeatedDiver(engine::World& world, engine::Object* parent);
engine::Object* BuildSwimmingDiver(engine::World& world, engine::Object* parent);

} // namespace game
