#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace engine {

// A quick reader of well-formed JSON text that gives exactly the value nlohmann's parser
// gives, at a fraction of its cost on the long nested texts of a big save. It declines what
// it is not sure of (malformed text, a key given twice, a byte-order mark, a number beyond
// the 64-bit or double range, nesting past a few hundred levels): the caller then hands the
// text to nlohmann's parser, which reads it or says what is wrong in its own words.
class JsonReader {
public:
    using Json = nlohmann::ordered_json;

    // False when declined; `out` is then unspecified.
    static bool read(std::string_view text, Json& out);
};

} // namespace engine
