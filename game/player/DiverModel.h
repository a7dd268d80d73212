#pragma once

#include <glm/vec4.hpp>

namespace engine {
class Object;
class World;
} // namespace engine

namespace game {

// The diver's figures: a humanoid skeleton with one wetsuit body skinned to it (mask,
// snorkel, gloves and long yellow fins), posed by the diver's animations. One sits on the
// boat and dives (the boat controller), one lies prone and kicks (the swimming controller),
// on a pivot that turns it to its heading (SwimmerHeading). Both face +Z from the diver's
// origin. The rivals wear the same body in a suit colour of their own.
inline constexpr glm::vec4 kDiverSuit{0.08f, 0.09f, 0.12f, 1.0f};
engine::Object* BuildSeatedDiver(engine::World& world, engine::Object* parent, glm::vec4 suit = kDiverSuit);
engine::Object* BuildSwimmingDiver(engine::World& world, engine::Object* parent, glm::vec4 suit = kDiverSuit);

} // namespace game
