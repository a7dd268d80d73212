/*
 * Checks that the quick JSON writer produces byte for byte what nlohmann's dump produces, first
 * for single numbers and strings and then for random nested values in four layouts.
 * JsonValue::dump must match in all cases, while JsonWriter::write reports false when a text is
 * not valid UTF-8.
 */
#include "engine/store/JsonValue.h"
#include "engine/store/JsonWriter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace engine {
namespace {

using Json = JsonWriter::Json;

// The replace handler writes U+FFFD for invalid bytes, where the default one would throw.
std::string NlohmannText(const Json& json, int indent) { return json.dump(indent, ' ', false, Json::error_handler_t::replace); }

TEST(JsonWriterTest, NumbersAndStringsAreWrittenAsNlohmannWritesThem) {
    // The values around 1e15 straddle nlohmann's switch of notation: 1e14 is written as
    // 100000000000000.0 but 1e15 as 1e+15. Infinity and NaN are written as null.
    const double doubles[] = {0.0, -0.0, 1.0, -5.0, 0.1, 0.3, 1.5, 1e14, 999999999999999.0, 1e15, -1e15, 1e16, 1e21,
                              123456789.125, 1e-5, 4.9e-324, DBL_MAX, -DBL_MAX, 2.5e-7,
                              std::numeric_limits<double>::infinity(), std::nan("")};
    for (const double value : doubles) {
        SCOPED_TRACE(value);
        std::string text;
        JsonWriter::appendNumber(value, text);
        EXPECT_EQ(text, Json(value).dump());
    }
    const std::string strings[] = {"", "plain", "q\"b\\s/", "\b\f\n\r\t", std::string("\0\x01\x1f\x7f", 4), "\xc3\xa9\xf0\x9f\x90\x9f",
                                   "bad \xff end", "cut \xe2\x82", "surrogate \xed\xa0\x80", "long plain run of text, more than eight"};
    for (const std::string& value : strings) {
        SCOPED_TRACE(value);
        // The starting text shows that appendString adds to the output and does not clear it.
        std::string text = "prefix";
        JsonWriter::appendString(value, text);
        EXPECT_EQ(text, "prefix" + NlohmannText(Json(value), -1));
    }
}

TEST(JsonWriterTest, WholeValuesMatchNlohmannInEveryLayout) {
    std::mt19937 random(7);
    const std::string pieces[] = {"k", "\"", "\\", "\n", "\x02", "\xc3\xa9", "\xe2\x82\xac", "{\"in\":\"side\"}", "\xff"};
    bool badTextMet = false;
    for (int round = 0; round < 300; ++round) {
        Json value = Json::object();
        bool hasBadText = false;
        for (int member = 0; member < 6; ++member) {
            std::string text;
            for (int n = std::uniform_int_distribution(0, 6)(random); n > 0; --n) {
                const std::string& piece = pieces[std::uniform_int_distribution(0, 8)(random)];
                // The byte 0xFF occurs nowhere in valid UTF-8, so one such piece spoils the text.
                // The flag stays right even if a later member has the same key, because that key
                // holds the bad byte too.
                hasBadText = hasBadText || piece == "\xff";
                text += piece;
            }
            // The rounded double stays a floating-point value, so it must keep its decimal point,
            // as in 5.0.
            Json inner = Json::array({text, std::uniform_int_distribution<std::int64_t>(INT64_MIN, INT64_MAX)(random),
                                      std::uniform_int_distribution<std::uint64_t>()(random),
                                      std::uniform_real_distribution(-1e17, 1e17)(random), std::round(std::uniform_real_distribution(-1e3, 1e3)(random)),
                                      nullptr, member % 2 == 0, Json::object(), Json::array()});
            // Members 0 and 3 are wrapped in one more object, which varies the nesting depth.
            value[text] = member % 3 == 0 ? Json::object({{"nested", inner}}) : inner;
        }
        for (const int indent : {-1, 0, 2, 4}) {
            SCOPED_TRACE(indent);
            EXPECT_EQ(JsonValue::dump(value, indent), NlohmannText(value, indent));
            std::string quick;
            // The quick writer leaves only texts that are not UTF-8 to nlohmann.
            EXPECT_EQ(JsonWriter::write(value, indent, quick), !hasBadText);
        }
        badTextMet = badTextMet || hasBadText;
    }
    // Without this, a run that drew no bad text would leave the refusal untested.
    EXPECT_TRUE(badTextMet);
}

} // namespace
} // namespace engine
