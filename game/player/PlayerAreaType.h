#pragma once

namespace game {

// The attachment points a figure names; the numbers are part of the figure's data.
enum class PlayerAreaType : int {
    None = 0,
    RightHand = 10,
    Player = 20,
};

} // namespace game
