/*
 * Checks how marked-up text is split into styled runs and how UTF-8 bytes are decoded. Most cases
 * are table rows pairing an input with the expected runs in a compact form, which the
 * parameterized test compares field by field with the output of parseRichText. The rule behind
 * many rows is that markup which cannot be understood stays visible as text instead of being
 * dropped. Absolute sizes and malformed bytes have tests of their own, since the compact form
 * cannot express them.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace engine::ui;

// A run written compactly: text, colour as hex (empty for the text's own), bold, size scale.
struct Run {
    // The defaults stand for unstyled text, so a row names only what differs. The constructor is
    // not explicit, which lets the table write runs as bare braces.
    Run(std::string t, std::string c = "", bool b = false, float s = 1.0f) : text(std::move(t)), color(std::move(c)), bold(b), scale(s) {}
    std::string text;
    std::string color;
    bool bold;
    float scale;
};

struct RichCase {
    const char* name;
    std::string input;
    std::vector<Run> runs;
};

class RichTextParsing : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextParsing, SplitsIntoStyledRuns) {
    const RichCase& c = GetParam();
    const std::vector<TextRun> runs = parseRichText(c.input);
    // Stops here on a different count, because the loop indexes both lists with the same i.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(encodeUtf8(runs[i].text), c.runs[i].text);
        EXPECT_EQ(runs[i].bold, c.runs[i].bold);
        EXPECT_FLOAT_EQ(runs[i].sizeScale, c.runs[i].scale);
        if (c.runs[i].color.empty()) {
            EXPECT_FALSE(runs[i].color);
        } else {
            // An assertion, since the next line dereferences the optional.
            ASSERT_TRUE(runs[i].color);
            // Both colours pass through the parser, so short and long notation compare equal: #F00
            // in the input matches #FF0000 in the row.
            EXPECT_EQ(*runs[i].color, *parseHexColor(c.runs[i].color));
        }
    }
}

// In Nested each closing tag restores the style around it: C is bold, coloured and 1.5 times as
// large, D drops the size, E the colour and F the bold. When an opening tag is rejected, its
// closing tag stays as text too. A br tag adds a newline to the current run instead of starting
// another.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParsing,
    ::testing::Values(
        RichCase{"Plain", "1 250 gold", {{"1 250 gold"}}},
        RichCase{"Colour", "Get <color=#FFCC00>500</color> gold", {{"Get "}, {"500", "#FFCC00"}, {" gold"}}},
        RichCase{"ShortAndAlphaColours", "<color=#F00>a</color><color=#00FF0080>b</color>", {{"a", "#FF0000"}, {"b", "#00FF0080"}}},
        RichCase{"Nested", "<b>A<color=#112233>B<size=150%>C</size>D</color>E</b>F",
                 {{"A", "", true}, {"B", "#112233", true}, {"C", "#112233", true, 1.5f}, {"D", "#112233", true}, {"E", "", true}, {"F"}}},
        RichCase{"NestedColoursRestoreTheOuter", "<color=#111>a<color=#222>b</color>c</color>", {{"a", "#111"}, {"b", "#222"}, {"c", "#111"}}},
        RichCase{"LineBreaksKept", "one\n<b>two</b>", {{"one\n"}, {"two", "", true}}},
        RichCase{"UnknownTagIsText", "<i>hi</i>", {{"<i>hi</i>"}}},
        RichCase{"BadColourIsText", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>"}}},
        RichCase{"HashShorthand", "1 <#b3bedb>/</color> 4", {{"1 "}, {"/", "#b3bedb"}, {" 4"}}},
        RichCase{"BadHashShorthandIsText", "<#b3bedq>/</color>", {{"<#b3bedq>/</color>"}}},
        RichCase{"ColourWithoutHashIsText", "<color=red>x", {{"<color=red>x"}}},
        RichCase{"UnclosedBracketIsText", "a <b b", {{"a <b b"}}},
        RichCase{"CloseWithoutOpenIsText", "x</b>y</color>", {{"x</b>y</color>"}}},
        RichCase{"BadSizeIsText", "<size=-5%>x</size>", {{"<size=-5%>x</size>"}}},
        RichCase{"OpenTagRunsToTheEnd", "<b>bold to the end", {{"bold to the end", "", true}}},
        RichCase{"LessThanInText", "3 < 5 <b>ok</b>", {{"3 < 5 "}, {"ok", "", true}}},
        RichCase{"BreakTagIsALineBreakInItsRun", "Daily Spin<br><#ffffff><size=120%>1/8", {{"Daily Spin\n"}, {"1/8", "#ffffff", false, 1.2f}}},
        RichCase{"PrizeLine", "You won<br><#5285B8><size=120%>\"Mask III\" 2 pcs.",
                 {{"You won\n"}, {"\"Mask III\" 2 pcs.", "#5285B8", false, 1.2f}}},
        RichCase{"BreakInsideAStyle", "<b>a<br>b</b>", {{"a\nb", "", true}}},
        RichCase{"Cyrillic", "<b>Привет</b>, мир", {{"Привет", "", true}, {", мир"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a percent sign the number is a size in itself and arrives in absoluteSize; with one it
// becomes the factor in sizeScale, so 150% gives 1.5.
TEST(RichText, AbsoluteSizeTagsGiveTheSizeInCanvasUnits) {
    const auto runs = parseRichText("<size=40>big</size>");
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_TRUE(runs[0].absoluteSize);
    EXPECT_FLOAT_EQ(*runs[0].absoluteSize, 40.0f);
}

TEST(RichText, MalformedUtf8ReadsAsReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // In the invalid rows each bad byte yields one replacement character, so the three-byte
    // surrogate gives three, and decoding resumes right after it. The literal with \xFF is split
    // in two because a hex escape takes every hex digit that follows and would swallow the b.
    const std::vector<Case> cases{
        {"ok", U"ok"},
        {"\xC3\xA7", U"ç"},
        {"\xC3", U"\uFFFD"},                  // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},        // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"a\xFF" "b", U"a\uFFFDb"},
        {"\xF0\x9F\x90\x9F", U"\U0001F41F"},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.bytes;
}

} // namespace
