/*
 * Appends JSON values to a string in nlohmann's own format. Writer walks a value recursively and
 * sends its strings to appendValidString and its numbers to appendInteger or the double form of
 * appendNumber, all adding to the one string the caller passed. A false from any level ends the
 * walk at once and leaves the text written so far in place, so the caller has to discard it.
 */
#include "engine/store/JsonWriter.h"

#include "engine/store/JsonBytes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace engine {

namespace {
using Json = JsonWriter::Json;

// Integral doubles below this print as their digits and ".0" in nlohmann's form; others
// take its shortest-digits printer.
constexpr double kPlainIntegralLimit = 1e15;

template <class Integer>
void appendInteger(Integer number, std::string& out) {
    // The longest 64-bit numbers, signed or unsigned, take 20 characters, so to_chars cannot run
    // out of room and its error code needs no look.
    std::array<char, 24> digits;
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    out.append(digits.data(), written.ptr);
}

// How nlohmann escapes an ASCII byte that is not plain: a letter after a backslash, or 0
// for the six-byte \u00XX form.
char namedEscape(unsigned char byte) {
    switch (byte) {
    case '"': return '"';
    case '\\': return '\\';
    case '\b': return 'b';
    case '\f': return 'f';
    case '\n': return 'n';
    case '\r': return 'r';
    case '\t': return 't';
    default: return 0;
    }
}

// False, with `out` as it was, for a string that is not valid UTF-8.
bool appendValidString(std::string_view text, std::string& out) {
    constexpr std::size_t kLongestEscape = 6; // \u00XX
    const char* at = text.data();
    const char* const end = at + text.size();
    // Each byte at least once, the quotes, and room for the escapes of a text nested in it.
    json_bytes::GrowingText written(out, text.size() + text.size() / 4 + 2);
    *written.write++ = '"';
    for (;;) {
        // Asks for room for the longest escape and the closing quote, because the writes below put
        // their bytes down without checking for space.
        json_bytes::copyPlainInto(at, end, written, kLongestEscape + 1);
        if (at == end) break;
        const auto byte = static_cast<unsigned char>(*at);
        if (json_bytes::isPlain(byte)) continue; // out of room
        if (byte >= 0x80) {
            const std::size_t length = json_bytes::utf8Length(at, end);
            // Gives up before finish(), so the part of the string already written does not stay in
            // `out`.
            if (length == 0) {
                written.abandon();
                return false;
            }
            written.write = std::copy(at, at + length, written.write);
            at += length;
            continue;
        }
        *written.write++ = '\\';
        if (const char named = namedEscape(byte); named != 0) {
            *written.write++ = named;
        } else {
            constexpr std::string_view kHex = "0123456789abcdef";
            *written.write++ = 'u';
            *written.write++ = '0';
            *written.write++ = '0';
            *written.write++ = kHex[byte >> 4];
            *written.write++ = kHex[byte & 0xF];
        }
        ++at;
    }
    *written.write++ = '"';
    written.finish();
    return true;
}

// Holds the indent and the output for one walk. `level` counts the containers around the current
// value; object and array call value again with one more.
class Writer {
public:
    Writer(int indent, std::string& out) : indent_(indent), out_(out) {}

    bool value(const Json& json, int level) {
        switch (json.type()) {
        case Json::value_t::object:
            return object(json.get_ref<const Json::object_t&>(), level);
        case Json::value_t::array:
            return array(json.get_ref<const Json::array_t&>(), level);
        case Json::value_t::string:
            return appendValidString(json.get_ref<const Json::string_t&>(), out_);
        case Json::value_t::boolean:
            out_ += json.get<bool>() ? "true" : "false";
            return true;
        case Json::value_t::null:
            out_ += "null";
            return true;
        case Json::value_t::number_integer:
            appendInteger(json.get<std::int64_t>(), out_);
            return true;
        case Json::value_t::number_unsigned:
            appendInteger(json.get<std::uint64_t>(), out_);
            return true;
        case Json::value_t::number_float:
            JsonWriter::appendNumber(json.get<double>(), out_);
            return true;
        default:
            return false;
        }
    }

private:
    // An indent of 0 still breaks lines, just without spaces; only a negative one keeps the text
    // on one line.
    bool pretty() const { return indent_ >= 0; }

    void lineStart(int level) {
        if (!pretty()) return;
        out_ += '\n';
        out_.append(static_cast<std::size_t>(indent_) * static_cast<std::size_t>(level), ' ');
    }

    bool object(const Json::object_t& members, int level) {
        // An empty container is closed on the spot, since the general path would put a line break
        // between its braces.
        if (members.empty()) {
            out_ += "{}";
            return true;
        }
        out_ += '{';
        bool first = true;
        for (const auto& [key, member] : members) {
            if (!first) out_ += ',';
            first = false;
            // With an indent of 2, {"a":[1]} puts "a" after two spaces and 1 after four; the
            // closing ] returns to two spaces and } to none.
            lineStart(level + 1);
            if (!appendValidString(key, out_)) return false;
            out_ += pretty() ? ": " : ":";
            if (!value(member, level + 1)) return false;
        }
        lineStart(level);
        out_ += '}';
        return true;
    }

    bool array(const Json::array_t& items, int level) {
        if (items.empty()) {
            out_ += "[]";
            return true;
        }
        out_ += '[';
        bool first = true;
        for (const Json& item : items) {
            if (!first) out_ += ',';
            first = false;
            lineStart(level + 1);
            if (!value(item, level + 1)) return false;
        }
        lineStart(level);
        out_ += ']';
        return true;
    }

    int indent_;
    std::string& out_;
};

} // namespace

bool JsonWriter::write(const Json& json, int indent, std::string& out) { return Writer(indent, out).value(json, 0); }

void JsonWriter::appendString(std::string_view text, std::string& out) {
    // A refused string leaves `out` unchanged, so nlohmann's version can be appended without
    // cutting anything off first.
    if (appendValidString(text, out)) return;
    out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void JsonWriter::appendNumber(std::int64_t number, std::string& out) { appendInteger(number, out); }

void JsonWriter::appendNumber(std::uint64_t number, std::string& out) { appendInteger(number, out); }

void JsonWriter::appendNumber(double number, std::string& out) {
    // JSON has no form for infinity or NaN. This test also keeps them away from the integer cast
    // below.
    if (!std::isfinite(number)) {
        out += "null";
    } else if (std::trunc(number) == number && std::fabs(number) < kPlainIntegralLimit) {
        // The sign is written by hand because the integer cast would lose it for negative zero,
        // which has to come out as -0.0. For -3.0 the parts are "-", "3" and ".0".
        if (std::signbit(number)) out += '-';
        appendInteger(static_cast<std::int64_t>(std::fabs(number)), out);
        out += ".0";
    } else {
        out += Json(number).dump();
    }
}

} // namespace engine
