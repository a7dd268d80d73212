#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// The kind of a popup, and the key of the component that shows it.
enum class PopupType : std::int32_t {
    Simple = 0,
    Congratulation = 1,
    RateGame = 2,
    TopPopup = 3,
    ParentalGate = 4,
    LoadingPopup = 5,
    TeasingPopup = 6,
    MiddleTip = 7,
    Dialog = 8,
    Confirm = 9,
};

// The kind's name as written above; "Simple" for a value outside the list.
std::string_view PopupTypeName(PopupType type);

} // namespace game
