/*
 * Turns JSON text into nlohmann values and back, and reads whole numbers and floats out of them or
 * for them. Both parsing methods try JsonReader first and run nlohmann's parser only on text it
 * declines, which is also where the failure messages come from. dump pairs JsonWriter with
 * nlohmann's own dump in the same way.
 */
#include "engine/store/JsonValue.h"

#include "engine/store/JsonReader.h"
#include "engine/store/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <set>
#include <vector>

namespace engine {

ReadResult JsonValue::parse(std::string_view text, Json& out) {
    if (JsonReader::read(text, out)) return {};
    try {
        out = Json::parse(text.begin(), text.end());
        return {};
    } catch (const Json::exception& e) {
        return ReadResult::failure(std::string("malformed JSON: ") + e.what());
    }
}

ReadResult JsonValue::parseFirstOfEachKey(std::string_view text, Json& out, std::vector<std::string>& repeated) {
    // The parser reports keys with the depth of the object holding them, and an object's
    // start with the depth its keys will have less one.
    // Without repeats the first value of each key is the only one.
    if (JsonReader::read(text, out)) return {};
    std::vector<std::set<std::string, std::less<>>> keysAtDepth(2);
    std::vector<std::string> names;
    // In {"a":{"b":1,"b":2}} key a arrives at depth 1 and b at depth 2, so `names` holds a, b when
    // the second b fails to insert, and "a.b" is reported.
    const Json::parser_callback_t keepFirst = [&](int depth, Json::parse_event_t event, Json& parsed) {
        const auto at = static_cast<std::size_t>(depth);
        if (event == Json::parse_event_t::object_start) {
            if (keysAtDepth.size() < at + 2) keysAtDepth.resize(at + 2);
            // Each object starts with no keys seen; without this, a name used by two sibling
            // objects would count as a repeat.
            keysAtDepth[at + 1].clear();
            return true;
        }
        if (event != Json::parse_event_t::key || at == 0) return true;
        // Cuts `names` back to the enclosing levels. In {"a":[{"b":1}]} key b has depth 3, so the
        // array's level is filled with an empty name, which the path loop skips.
        names.resize(at - 1);
        names.push_back(parsed.get<std::string>());
        if (keysAtDepth[at].insert(names.back()).second) return true;
        std::string path;
        for (const std::string& name : names) {
            if (!name.empty()) path = memberPath(path, name);
        }
        repeated.push_back(std::move(path));
        return false; // drops this member, keeping the first
    };
    try {
        out = Json::parse(text.begin(), text.end(), keepFirst);
        return {};
    } catch (const Json::exception& e) {
        return ReadResult::failure(std::string("malformed JSON: ") + e.what());
    }
}

std::string JsonValue::dump(const Json& json, int indent) {
    if (std::string text; JsonWriter::write(json, indent, text)) return text;
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string JsonValue::memberPath(std::string_view parent, std::string_view name) {
    std::string path(parent);
    if (!path.empty()) path += '.';
    return path += name;
}

std::string JsonValue::elementPath(std::string_view parent, std::size_t index) {
    return std::string(parent) + '[' + std::to_string(index) + ']';
}

namespace {
bool isIntegral(const JsonValue::Json& json) {
    if (json.is_number_integer()) return true;
    if (!json.is_number_float()) return false;
    const double value = json.get<double>();
    // trunc leaves infinity equal to itself, so the finite test has to come with it.
    return std::isfinite(value) && std::trunc(value) == value;
}

bool inRange(const JsonValue::Json& json, std::int64_t min, std::int64_t max) {
    if (json.is_number_unsigned()) return json.get<std::uint64_t>() <= static_cast<std::uint64_t>(max);
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        return value >= min && value <= max;
    }
    // Integral here, so "below max + 1" is "at most max" even where max
    // itself has no exact double (INT64_MAX).
    const double value = json.get<double>();
    return value >= static_cast<double>(min) && value < static_cast<double>(max) + 1.0;
}
} // namespace

ReadResult JsonValue::readInteger(const Json& json, std::int64_t min, std::int64_t max,
                                  std::int64_t& out, std::string_view path) {
    // The order matters: inRange takes a float to be integral already, and the cast below is
    // defined only for a double that fits 64 bits. On failure `out` keeps its old value.
    if (!isIntegral(json)) return ReadResult::mismatch(path, "integer", json);
    if (!inRange(json, min, max)) return ReadResult::outOfRange(path, json);
    out = json.is_number_float() ? static_cast<std::int64_t>(json.get<double>()) : json.get<std::int64_t>();
    return {};
}

double JsonValue::shortestDouble(float value) {
    if (!std::isfinite(value)) return value;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // 0.1f is written as the text 0.1 and read back as the double 0.1, where plain widening would
    // give 0.10000000149011612.
    double nearest = value;
    std::from_chars(text, written.ptr, nearest);
    return nearest;
}

} // namespace engine
