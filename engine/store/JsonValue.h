#pragma once

#include "engine/store/ReadResult.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// JSON helpers shared by the record tables and the preference store. None of
// them throws: bad input comes back as a ReadResult.
class JsonValue {
public:
    using Json = nlohmann::ordered_json;

    static ReadResult parse(std::string_view text, Json& out);
    // As parse, but a key given twice in one object keeps its first value; the paths of the
    // dropped repeats are added to `repeated`.
    static ReadResult parseFirstOfEachKey(std::string_view text, Json& out, std::vector<std::string>& repeated);
    // Strings that are not valid UTF-8 are written with U+FFFD instead of throwing.
    static std::string dump(const Json& json, int indent = -1);

    static std::string memberPath(std::string_view parent, std::string_view name);
    static std::string elementPath(std::string_view parent, std::size_t index);

    // Accepts JSON integers and integral floats ("3.0") within [min, max].
    static ReadResult readInteger(const Json& json, std::int64_t min, std::int64_t max,
                                  std::int64_t& out, std::string_view path);

    // JSON prints numbers as doubles, which would show 0.3f as
    // 0.30000001192092896; the double nearest the float's shortest text
    // prints as 0.3 and still reads back as the same float.
    static double shortestDouble(float value);
};

} // namespace engine
