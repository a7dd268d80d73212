/*
 * Converts bool, float, double and string members to and from JSON, through a Json value (write,
 * read) or directly as text (append, readText). Each read checks the JSON kind first and sets
 * `out` only on success, so a failed one leaves the member as it was.
 */
#include "engine/store/JsonCodec.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {
using Json = nlohmann::ordered_json;
}

Json JsonCodec<bool>::write(bool value) { return value; }

void JsonCodec<bool>::append(bool value, std::string& text) { text += value ? "true" : "false"; }

ReadResult JsonCodec<bool>::read(const Json& json, bool& out, const std::string& path) {
    if (!json.is_boolean()) return ReadResult::mismatch(path, "boolean", json);
    out = json.get<bool>();
    return {};
}

Json JsonCodec<float>::write(float value) { return JsonValue::shortestDouble(value); }

void JsonCodec<float>::append(float value, std::string& text) {
    // Starts from the same double as write(), so both routes give the same number.
    JsonWriter::appendNumber(JsonValue::shortestDouble(value), text);
}

ReadResult JsonCodec<float>::read(const Json& json, float& out, const std::string& path) {
    if (!json.is_number()) return ReadResult::mismatch(path, "number", json);
    // From here up a double rounds to infinity as a float; just below, to FLT_MAX.
    constexpr double kFloatOverflow = 0x1.ffffffp127;
    const auto value = json.get<double>();
    // The limit lies halfway between FLT_MAX and 2^128, and that tie rounds to infinity, hence >=.
    // So 3.4e38 is accepted and 1e39 or -1e39 is out of range.
    if (std::fabs(value) >= kFloatOverflow) return ReadResult::outOfRange(path, json);
    out = static_cast<float>(value);
    return {};
}

Json JsonCodec<double>::write(double value) { return value; }

void JsonCodec<double>::append(double value, std::string& text) { JsonWriter::appendNumber(value, text); }

ReadResult JsonCodec<double>::read(const Json& json, double& out, const std::string& path) {
    // Integers count as numbers too: 3 reads as 3.0.
    if (!json.is_number()) return ReadResult::mismatch(path, "number", json);
    out = json.get<double>();
    return {};
}

Json JsonCodec<std::string>::write(const std::string& value) { return value; }

void JsonCodec<std::string>::append(const std::string& value, std::string& text) {
    JsonWriter::appendString(value, text);
}

bool JsonCodec<std::string>::readText(JsonReader& reader, std::string& out) {
    Json value;
    if (!reader.scalar(value) || !value.is_string()) return false;
    // The parsed value is a local, so its string can be moved out; read() has a const value and
    // must copy.
    out = std::move(value.get_ref<std::string&>());
    return true;
}

ReadResult JsonCodec<std::string>::read(const Json& json, std::string& out, const std::string& path) {
    if (!json.is_string()) return ReadResult::mismatch(path, "string", json);
    out = json.get<std::string>();
    return {};
}

} // namespace engine
