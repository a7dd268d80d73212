#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game {

class FishSpawner;

// The state JSON member "fish": every living fish of the spawner, in creation order.
nlohmann::ordered_json FishStateJson(const FishSpawner& spawner);

} // namespace game
