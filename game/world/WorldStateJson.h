#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game {

// The state JSON member "world": the floor ring (`terrain`), the "square" and the water
// volume it keeps round the diver, the decorated window round him (`scenery`) and the
// ambient effects group (`effects`).
nlohmann::ordered_json WorldStateJson();

} // namespace game
