#pragma once

#include <string>

namespace game {

// How the lobby and result tables write their numbers.
struct NumberText {
    // The plain form: no trailing zeros, "12", "12.5".
    static std::string Plain(double value);
    // Two decimals: "3.10".
    static std::string TwoDecimals(double value);
};

} // namespace game
