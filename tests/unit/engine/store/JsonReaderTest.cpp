/*
 * Checks the quick JSON reader by comparing it with nlohmann's parser, which serves as the
 * reference. CheckAgainstNlohmann runs a text through both and compares kinds and values, and the
 * tests feed it fixed texts, random values written by nlohmann, and those same texts after random
 * byte edits. The quick reader may decline a valid text, but it must not take a malformed one or
 * read a different value. The last two tests check JsonValue's error messages and its handling of
 * repeated keys.
 */
#include "engine/store/JsonReader.h"
#include "engine/store/JsonValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

using Json = JsonReader::Json;

// Equal and of the same kinds throughout: nlohmann's == takes 1 and 1.0 for the same.
bool SameValue(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        // Equal sizes must be settled first, since the loop tests only the first iterator against
        // its end. The members are then compared position by position.
        if (a.size() != b.size()) return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            if (i.key() != j.key() || !SameValue(*i, *j)) return false;
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!SameValue(a[i], b[i])) return false;
        }
        return true;
    }
    // Comparing bits tells 0.0 from -0.0, which == treats as equal.
    if (a.is_number_float()) return std::bit_cast<std::uint64_t>(a.get<double>()) == std::bit_cast<std::uint64_t>(b.get<double>());
    return a == b;
}

std::optional<Json> NlohmannRead(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

// What the quick reader takes, nlohmann reads to the same value; what nlohmann refuses, the
// quick reader declines. Returns whether the quick reader took the text.
bool CheckAgainstNlohmann(const std::string& text) {
    Json quick;
    const bool taken = JsonReader::read(text, quick);
    const std::optional<Json> reference = NlohmannRead(text);
    if (taken) {
        // This check does not stop the function on failure, so the optional is tested again before
        // it is dereferenced.
        EXPECT_TRUE(reference.has_value()) << "taken but malformed: " << text;
        if (reference) {
            EXPECT_TRUE(SameValue(quick, *reference)) << text << "\n" << quick.dump() << "\n" << reference->dump();
        }
    }
    return taken;
}

TEST(JsonReaderTest, ReadsWhatNlohmannReadsWithTheSameKinds) {
    const char* texts[] = {
        R"({"a":1,"b":-1,"c":1.5,"d":-0,"e":0.0,"f":1e3,"g":-2E-2,"h":true,"i":false,"j":null})",
        R"( [ 1 , [ ] , { } , "" , [[["deep"]]] ] )",
        "\t\r\n{\"k\" :\n\"v\"}\n",
        R"(18446744073709551615)",  // the largest unsigned
        R"(-9223372036854775808)",  // the smallest signed
        R"(4.9e-324)", R"(1.7976931348623157e308)", R"(0.1)", R"(123456789012345678)",
        R"("esc \" \\ \/ \b \f \n \r \t")",
        R"("\u0000 \u001f \u00e9 \u20AC \ud83d\ude00")",
        "\"\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \x7f\"",
        R"("{\"nested\":\"{\\\"deeper\\\":[1,2]}\"}")",
    };
    // A declined text would pass the comparison unnoticed, so the returned flag is checked too.
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(CheckAgainstNlohmann(text)) << "declined a plain text";
    }
}

TEST(JsonReaderTest, DeclinesMalformedAndUncertainTexts) {
    // These are std::string rather than char pointers because one text holds a zero byte, and its
    // length of 14 counts both quotes. The raw byte cases are a lone continuation byte, an
    // overlong slash, an encoded surrogate, a code point above U+10FFFF and a sequence cut short.
    // The 300 nested arrays at the end are well formed, yet the quick reader is expected to
    // decline them for their depth.
    const std::string texts[] = {
        "", " ", "{", "}", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "01", "1.", ".5", "1e", "+1", "-",
        "--1", "1 2", "[1] x", "tru", "nul", "\"open", "\"bad \\x escape\"", "\"\\u12\"", "\"\\u12G4\"",
        "\"lone \\ud800\"", "\"lone \\udc00\"", "\"\\ud800\\u0041\"", std::string("\"nul \0 inside\"", 14),
        "\"tab \t raw\"", "\"\x80\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xe2\x82\"",
        // Valid, but nlohmann has the last word: a repeated key, a byte-order mark, numbers out of range.
        R"({"a":1,"a":2})", "\xef\xbb\xbf{}", "18446744073709551616", "-9223372036854775809", "1e400", "1e-400",
        std::string(300, '[') + std::string(300, ']'),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Json out;
        EXPECT_FALSE(JsonReader::read(text, out));
    }
}

// Values nlohmann writes, in every layout, then the same texts with bytes broken at random.
Json RandomValue(std::mt19937& random, int depth) {
    // Multi-byte characters are kept as whole pieces, so the joined text stays valid UTF-8. Strict
    // dump, used below, throws on anything else.
    const std::vector<std::string> pieces = {"a", "Z", " ", "\"", "\\", "/", "\n", "\t", "\x01", "\x1f", "\x7f",
                                             "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x90\x9f", "{\"x\":[1]}", "0"};
    auto text = [&] {
        std::string s;
        for (int n = std::uniform_int_distribution(0, 12)(random); n > 0; --n) {
            s += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        }
        return s;
    };
    // Cases 6 and 7 are the containers. Past depth 3 they can no longer be drawn, so the recursion
    // ends at depth 4 at the latest.
    switch (std::uniform_int_distribution(0, depth > 3 ? 5 : 7)(random)) {
    case 0: return nullptr;
    case 1: return std::uniform_int_distribution(0, 1)(random) == 1;
    case 2: return std::uniform_int_distribution<std::int64_t>(INT64_MIN, INT64_MAX)(random);
    case 3: return std::uniform_int_distribution<std::uint64_t>()(random);
    case 4: {
        // Random bits reach tiny, huge and negative numbers that an even spread would hardly meet.
        // About one pattern in 2048 is infinite or NaN, which JSON would write as null, so an
        // ordinary number takes its place.
        const double value = std::bit_cast<double>(std::uniform_int_distribution<std::uint64_t>()(random));
        return std::isfinite(value) ? Json(value) : Json(std::uniform_real_distribution(-1e6, 1e6)(random));
    }
    case 5: return text();
    case 6: {
        Json array = Json::array();
        for (int n = std::uniform_int_distribution(0, 4)(random); n > 0; --n) array.push_back(RandomValue(random, depth + 1));
        return array;
    }
    default: {
        Json object = Json::object();
        // A key drawn twice overwrites the earlier member, so the written text has no repeated
        // key. The quick reader declines repeated keys, and the test below requires it to take the
        // unbroken text.
        for (int n = std::uniform_int_distribution(0, 4)(random); n > 0; --n) object[text()] = RandomValue(random, depth + 1);
        return object;
    }
    }
}

TEST(JsonReaderTest, AgreesWithNlohmannOnWrittenAndBrokenTexts) {
    // A fixed seed makes a failing round repeatable.
    std::mt19937 random(23);
    int taken = 0;
    int broken = 0;
    for (int round = 0; round < 400; ++round) {
        const Json value = RandomValue(random, 0);
        // An indent of -1 gives one compact line, and 0 gives line breaks without indentation.
        std::string text = value.dump(std::uniform_int_distribution(-1, 3)(random), ' ', false);
        ASSERT_TRUE(CheckAgainstNlohmann(text)) << text;
        ++taken;
        // The edits pile up on the same text, so the fifth try carries five of them. Erasing can
        // empty a short text such as "0", and size() - 1 would then wrap around, hence the empty
        // check.
        for (int mutation = 0; mutation < 5 && !text.empty(); ++mutation) {
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random);
            switch (std::uniform_int_distribution(0, 2)(random)) {
            case 0: text.erase(at, 1); break;
            // Index 14 is the literal's terminating zero, so a zero byte is among the insertions.
            case 1: text.insert(at, 1, "\"\\{}[],:0e-.u\x80"[std::uniform_int_distribution(0, 14)(random)]); break;
            default: text[at] = static_cast<char>(std::uniform_int_distribution(0, 255)(random)); break;
            }
            // An edited text may still be valid JSON, so neither outcome is required here; only a
            // disagreement with nlohmann fails.
            broken += CheckAgainstNlohmann(text) ? 0 : 1;
        }
    }
    EXPECT_EQ(taken, 400);
    EXPECT_GT(broken, 100); // the broken texts did reach the refusing paths
}

TEST(JsonValueTest, MalformedTextKeepsNlohmannsMessage) {
    for (const std::string text : {"{\"a\":", "[1,]", "\"\\ud800\""}) {
        SCOPED_TRACE(text);
        Json out;
        const ReadResult result = JsonValue::parse(text, out);
        std::string expected;
        // The expected message comes from nlohmann's own exception, so the test does not depend on
        // the library's wording.
        try {
            const Json parsed = Json::parse(text);
            ADD_FAILURE() << "nlohmann read " << parsed.dump();
        } catch (const Json::exception& e) {
            expected = std::string("malformed JSON: ") + e.what();
        }
        EXPECT_EQ(result.error, expected);
    }
}

TEST(JsonValueTest, RepeatedKeysStillFollowTheirRules) {
    Json last;
    ASSERT_TRUE(JsonValue::parse(R"({"a":1,"b":2,"a":3})", last).ok());
    EXPECT_EQ(last.dump(), R"({"a":3,"b":2})"); // nlohmann's: the last value, in the first place
    Json first;
    std::vector<std::string> repeated;
    // The later value "y" is dropped, and the repeated key is reported by its dotted path from the
    // root.
    ASSERT_TRUE(JsonValue::parseFirstOfEachKey(R"({"s":{"k":"x","k":"y"}})", first, repeated).ok());
    EXPECT_EQ(first.dump(), R"({"s":{"k":"x"}})");
    EXPECT_EQ(repeated, std::vector<std::string>{"s.k"});
}

} // namespace
} // namespace engine
