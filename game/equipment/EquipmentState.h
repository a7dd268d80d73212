#pragma once

namespace game {

// Whether a piece of equipment is worn. Stored in saves as its number.
enum class EquipmentState : int {
    None = 0,
    PutOn = 1,
    PutOff = 2,
};

} // namespace game
