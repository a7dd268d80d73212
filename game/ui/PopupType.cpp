/*
 * Looks up a popup kind's name by its enum value, so the table must keep the enum's order.
 */
#include "game/ui/PopupType.h"

#include <array>

namespace game {

std::string_view PopupTypeName(PopupType type) {
    static constexpr std::array<std::string_view, 10> names{"Simple",       "Congratulation", "RateGame",  "TopPopup", "ParentalGate",
                                                            "LoadingPopup", "TeasingPopup",   "MiddleTip", "Dialog",   "Confirm"};
    const auto index = static_cast<std::size_t>(type);
    // A negative value casts to a huge index, so one test covers both ends.
    return index < names.size() ? names[index] : names[0];
}

} // namespace game
