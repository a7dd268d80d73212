#pragma once

namespace engine {
class Object;
class World;
} // namespace engine

namespace game {

// The diver's figures, built from simple shapes in a black and blue wetsuit with yellow fins:
// one seated on the boat, one stretched out swimming. Both face +Z from the diver's origin.
engine::Object* BuildSeatedDiver(engine::World& world, engine::Object* parent);
engine::Object* BuildSwimmingDiver(engine::World& world, engine::Object* parent);

} // namespace game
