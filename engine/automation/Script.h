#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One command of an automation script, already checked for shape.
struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

struct ScriptParseError {
    int line = 0;
    std::string message;
    std::string text() const { return "script:" + std::to_string(line) + ": " + message; }
};

// Parses a whole script up front, so a mistake on the last line is reported before the game
// has run at all.
struct Script {
    std::vector<ScriptCommand> commands;

    static Script parse(std::string_view text, std::optional<ScriptParseError>& error);
};

// A number that fits a float; anything else, infinities and NaN included, is none.
std::optional<double> parseNumber(std::string_view text);
// A whole number in decimal digits that fits 64 bits.
std::optional<std::int64_t> parseWholeNumber(std::string_view text);

} // namespace engine
