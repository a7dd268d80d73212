#pragma once

namespace game {

// Shop badges as bit flags; a kind may carry several. The numbers are stored in the catalog files.
enum class SpecialOffer : int {
    none = 0,
    cool = 4,
    popular = 8,
    bestValue = 16,
    crown = 32,
    limited = 64,
    new_offer = 128,
    best_offer = 256,
};

constexpr bool HasOffer(SpecialOffer set, SpecialOffer flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

} // namespace game
