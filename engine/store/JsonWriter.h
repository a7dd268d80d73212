#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Writes JSON text byte for byte as nlohmann's dump does (members in their order, the same
// indentation, escapes and number forms), without its per-character cost on long texts.
// Strings that are not valid UTF-8 are left to nlohmann's replacement rules: `write`
// declines a value holding one (or a kind the game never stores: binary, discarded), and
// `appendString` hands such a string to nlohmann.
class JsonWriter {
public:
    using Json = nlohmann::ordered_json;

    // Appends to `out`; false when declined, with `out` then unspecified. A negative indent
    // writes everything on one line.
    static bool write(const Json& json, int indent, std::string& out);

    // One value in the one-line form, as part of a text being built.
    static void appendString(std::string_view text, std::string& out);
    static void appendNumber(std::int64_t number, std::string& out);
    static void appendNumber(std::uint64_t number, std::string& out);
    static void appendNumber(double number, std::string& out);
};

} // namespace engine
