/*
 * Formats numbers as text through fixed-size buffers.
 */
#include "game/rivals/NumberText.h"

#include <cstdio>

namespace game {

std::string NumberText::Plain(double value) {
    char text[32];
    // Seven significant digits: 1234.5678 becomes 1234.568, and 12345678 becomes 1.234568e+07.
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

std::string NumberText::TwoDecimals(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace game
