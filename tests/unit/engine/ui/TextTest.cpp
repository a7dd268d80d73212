/*
 * Follows text from the fonts to the drawn vertices: parseRichText makes runs, layoutText places
 * their glyphs in a box, bestFitSize looks for a font size, and a Text component does this for a
 * canvas. Layout coordinates start at the box's lower-left corner with y pointing up, so later
 * lines have smaller y. The UiTest cases share the fixture's fonts and take many expected values
 * from font metrics or an earlier layout instead of fixed numbers. The Fonts cases build their own
 * library or atlas and need no engine.
 */
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <string>

namespace {

using namespace engine::ui;
using uitest::UiTest;

// One phrase per interface language, with each language's own letters.
const std::vector<std::string> kPhrases{
    "Catch of the day: 1,250 gold",
    "Улов дня: щука, ёрш и сазан — 1 250 золота. ЁЩЪЭЮЯ",
    "Günün avı: İğneli ŞIĞ çınar — Ç Ö Ü ğ ı ş",
    "¡Pesca del día! Añade señuelo, ¿qué más? Á É Í Ó Ú Ñ",
    "Pesca do dia: Peixes, não há ação; à vista! Ã Õ Ç Â Ê Ô",
    "Tangkapan hari ini: ikan besar, 1.250 emas",
};

TEST_F(UiTest, TheShippedFontsHaveEveryLetterOfTheSixLanguages) {
    for (const std::string& phrase : kPhrases) {
        // Decoding first makes a letter of several bytes, such as "щ", one code point and one
        // look-up. Both weights are asked, since a letter can be present in one font file and
        // absent from the other.
        for (const char32_t cp : decodeUtf8(phrase)) {
            EXPECT_TRUE(ui.fonts().regular().hasGlyph(cp)) << std::hex << static_cast<unsigned>(cp);
            EXPECT_TRUE(ui.fonts().bold().hasGlyph(cp)) << std::hex << static_cast<unsigned>(cp);
        }
    }
}

TEST_F(UiTest, WrapsAtSpacesAndBreaksOverlongWords) {
    const auto runs = parseRichText("the quick brown fox jumps over the lazy dog");
    TextSettings settings;
    settings.fontSize = 30;
    // At 2000 units wide the sentence needs no wrapping, which makes this the baseline for the
    // narrow box below.
    const TextLayoutResult one = layoutText(runs, ui.fonts(), settings, {2000, 500});
    EXPECT_EQ(one.lineCount, 1);
    const TextLayoutResult narrow = layoutText(runs, ui.fonts(), settings, {200, 500});
    EXPECT_GT(narrow.lineCount, 2);
    EXPECT_LE(narrow.extent.x, 200.0f);
    // Every line starts with a word, never a space.
    for (std::size_t i = 1; i < narrow.glyphs.size(); ++i) {
        // y points up, so a drop in pen height means that glyph i is the first of a new line.
        if (narrow.glyphs[i].pen.y < narrow.glyphs[i - 1].pen.y) {
            EXPECT_NE(narrow.glyphs[i].codepoint, U' ');
        }
    }
    // The word has no space to wrap at, so it can stay within 80 units only by being broken
    // between letters.
    const TextLayoutResult word = layoutText(parseRichText("Unterwasserjagdgerät"), ui.fonts(), settings, {80, 500});
    EXPECT_GT(word.lineCount, 1);
    EXPECT_LE(word.extent.x, 80.0f);
    // The same runs took more than two lines in this box, so as one unwrapped line they are too
    // wide for it. The result reports that through fits.
    settings.wrap = false;
    EXPECT_FALSE(layoutText(runs, ui.fonts(), settings, {200, 500}).fits);
}

TEST_F(UiTest, KerningAndBoldChangeSpacingButLettersNeverOverlapBackwards) {
    TextSettings settings;
    settings.fontSize = 40;
    const auto laid = layoutText(parseRichText("AVAWAY To"), ui.fonts(), settings, {2000, 100});
    // Kerning may pull a pair such as "AV" closer together, but each pen position must still lie
    // to the right of the one before.
    for (std::size_t i = 1; i < laid.glyphs.size(); ++i) EXPECT_GT(laid.glyphs[i].pen.x, laid.glyphs[i - 1].pen.x);
    const float plain = layoutText(parseRichText("Deepline"), ui.fonts(), settings, {2000, 100}).extent.x;
    const float bold = layoutText(parseRichText("<b>Deepline</b>"), ui.fonts(), settings, {2000, 100}).extent.x;
    EXPECT_GT(bold, plain);
}

// One alignment with the edges expected for it. The origin is the box's lower-left corner, so a
// top of 200 touches the upper edge and a top of h rests the block on the lower one.
struct AlignCase {
    Alignment alignment;
    float left;   // of the line, in a 400x200 box
    float top;    // of the block
};

TEST_F(UiTest, AlignsTheBlockNineWays) {
    TextSettings settings;
    settings.fontSize = 20;
    const auto runs = parseRichText("ab");
    // Measured once under the default alignment. The table reuses this width and height for the
    // nine cases, since alignment moves the block without resizing it.
    const TextLayoutResult measured = layoutText(runs, ui.fonts(), settings, {400, 200});
    const float w = measured.extent.x;
    const float h = measured.extent.y;
    const float ascent = ui.fonts().regular().ascender(20);
    const std::vector<AlignCase> cases{
        {Alignment::UpperLeft, 0, 200},           {Alignment::UpperCenter, (400 - w) / 2, 200},      {Alignment::UpperRight, 400 - w, 200},
        {Alignment::MiddleLeft, 0, 100 + h / 2},  {Alignment::MiddleCenter, (400 - w) / 2, 100 + h / 2}, {Alignment::MiddleRight, 400 - w, 100 + h / 2},
        {Alignment::LowerLeft, 0, h},             {Alignment::LowerCenter, (400 - w) / 2, h},          {Alignment::LowerRight, 400 - w, h},
    };
    for (const AlignCase& c : cases) {
        settings.alignment = c.alignment;
        const TextLayoutResult laid = layoutText(runs, ui.fonts(), settings, {400, 200});
        SCOPED_TRACE(static_cast<int>(c.alignment));
        EXPECT_NEAR(laid.glyphs.front().pen.x, c.left, 0.01f);
        // The pen sits on the baseline, one ascent below the top of the line. If h were 24, a
        // middle alignment would put the top at 100 + 12 = 112 and the pen at 112 - ascent.
        EXPECT_NEAR(laid.glyphs.front().pen.y, c.top - ascent, 0.01f);
    }
}

TEST_F(UiTest, LineSpacingAndSizeTagsSetTheLineHeight) {
    TextSettings settings;
    settings.fontSize = 20;
    const float single = layoutText(parseRichText("a\nb"), ui.fonts(), settings, {400, 400}).extent.y;
    settings.lineSpacing = 2.0f;
    const float doubled = layoutText(parseRichText("a\nb"), ui.fonts(), settings, {400, 400}).extent.y;
    const float line = ui.fonts().regular().lineHeight(20);
    EXPECT_NEAR(single, 2 * line, 0.01f);
    // Spacing stretches the step between lines, not the first line itself: one line plus one step
    // of 2 lines makes 3, where scaling the whole block would give 4.
    EXPECT_NEAR(doubled, 3 * line, 0.01f);
    settings.lineSpacing = 1.0f;
    // Spacing goes back to 1 first, so the tag alone accounts for the height. At 200% of size 20
    // the letter is laid out at 40, and its line is twice as high.
    EXPECT_NEAR(layoutText(parseRichText("<size=200%>a</size>"), ui.fonts(), settings, {400, 400}).extent.y, 2 * line, 0.01f);
}

// A text and box to be fitted between the sizes 12 and 60. The two outer cases have an exact
// answer, one of the limits; the middle one depends on the font, so it is checked by its
// properties.
struct FitCase {
    const char* text;
    glm::vec2 box;
    float expected; // 0: somewhere strictly between the limits
};

TEST_F(UiTest, BestFitPicksTheLargestSizeThatFits) {
    const std::vector<FitCase> cases{
        {"OK", {400, 200}, 60},                                    // small text: the maximum
        {"A long sentence that needs wrapping to fit", {300, 120}, 0}, // in between
        {"An extremely long text that cannot fit in this tiny box at any size at all", {40, 20}, 12}, // the minimum
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto runs = parseRichText(c.text);
        const float size = bestFitSize(runs, ui.fonts(), {}, c.box, 12, 60);
        if (c.expected > 0) {
            // Exact comparison of floats works here because the expected result is one of the
            // limits passed in, not a computed size.
            EXPECT_EQ(size, c.expected);
            continue;
        }
        EXPECT_GT(size, 12);
        EXPECT_LT(size, 60);
        TextSettings settings;
        settings.fontSize = size;
        EXPECT_TRUE(layoutText(runs, ui.fonts(), settings, c.box).fits);
        // Together with the check above, this shows the size is the largest to within one unit: it
        // fits and one more does not. The settings must otherwise equal the defaults given to
        // bestFitSize, or the two layouts would not be comparable.
        settings.fontSize = size + 1;
        EXPECT_FALSE(layoutText(runs, ui.fonts(), settings, c.box).fits);
    }
}

TEST_F(UiTest, TextIsLaidOutAgainOnlyWhenItOrItsBoxChanges) {
    RectTransform* rect = element("Label", nullptr, {0, 0}, {300, 80});
    auto* text = rect->object().addComponent<Text>();
    text->text = "Gold: 1,250";
    text->bestFit = true;
    for (int i = 0; i < 5; ++i) engine.runFrame(0.02);
    // Five frames with nothing changed cost one layout, and best fit does not add to the count.
    EXPECT_EQ(text->layoutCount(), 1u);
    text->text = "Gold: 1,300";
    engine.runFrame(0.02);
    EXPECT_EQ(text->layoutCount(), 2u);
    // The text stays the same and the box alone changes. Two frames follow, so a layout repeated
    // in the second would bring the count to 4.
    rect->sizeDelta.x = 200;
    engine.runFrame(0.02);
    engine.runFrame(0.02);
    EXPECT_EQ(text->layoutCount(), 3u);
    EXPECT_EQ(text->displayedText(), "Gold: 1,300");
}

TEST_F(UiTest, DrawnGlyphsSitOnWholePixelsAndComeFromTheAtlas) {
    // The fractional position puts the label off the pixel grid on purpose. At a whole position
    // the checks below would pass even without any snapping.
    RectTransform* rect = element("Label", nullptr, {0.3f, 0.4f}, {600, 80});
    auto* text = rect->object().addComponent<Text>();
    text->text = "Şık ağ";
    canvas->rebuild();
    const DrawList& list = canvas->drawList();
    // The glyphs share one texture and so form a single batch. The test stops here otherwise,
    // since the next line reads the first batch.
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, UiTexture::Glyphs);
    EXPECT_EQ(list.vertices.size(), 5u * 4u); // five letters, the space draws nothing
    for (const UiVertex& v : list.vertices) {
        // Glyph bitmaps are whole pixels at one pixel per unit, placed on whole pixels.
        EXPECT_NEAR(v.position.x, std::round(v.position.x), 1e-3f);
        EXPECT_NEAR(v.position.y, std::round(v.position.y), 1e-3f);
    }
    EXPECT_GT(ui.fonts().atlas().image().version, 0u);
}

TEST(Fonts, AMissingFontWarnsAndDrawsBoxes) {
    // The log is shared by the whole process, so it is emptied first; an older line naming the
    // same path could otherwise satisfy the search.
    engine::Log::clear();
    GlyphAtlas* atlas = nullptr;
    FontLibrary fonts("/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf");
    atlas = &fonts.atlas();
    bool warned = false;
    for (const auto& line : engine::Log::recent()) warned = warned || line.text.find("/nonexistent/Regular.ttf") != std::string::npos;
    EXPECT_TRUE(warned);
    EXPECT_FALSE(fonts.regular().loaded());
    // A font that did not load still reports a width, so its text takes up room and its boxes do
    // not pile up on one spot.
    EXPECT_GT(fonts.regular().advance(U'a', 20), 0.0f);
    const Glyph& box = fonts.regular().glyph(U'a', 20);
    EXPECT_GT(box.size.x, 0.0f);
    EXPECT_GT(box.size.y, 0.0f);
    EXPECT_GT(atlas->image().version, 1u);
}

} // namespace

namespace {

// A full glyph atlas starts afresh at twice the size until its largest, then at that size;
// each time the glyphs handed out before are stale (a new generation), and a glyph placed
// afterwards has texture coordinates of the new size.
TEST(Fonts, TheGlyphAtlasGrowsWhenFullThenStartsAfreshAtItsLargest) {
    GlyphAtlas atlas;
    EXPECT_EQ(atlas.image().width, GlyphAtlas::kStartSize);
    // One byte per pixel. The value is not zero, so a placed block can be told from the cleared
    // image.
    const std::vector<std::uint8_t> block(100 * 100, 200);
    // The size the atlas should have in the current round. At 512, for instance, 512 / 101 is 5 in
    // whole numbers, so 25 blocks go in before add refuses one.
    int expected = GlyphAtlas::kStartSize;
    int placed = 0;
    for (int round = 0; round < 4; ++round) {
        const std::uint64_t generation = atlas.generation();
        while (atlas.add(100, 100, block.data(), 100)) ++placed;
        // A 1-pixel gap between neighbours: (size / 101) squared blocks fit.
        EXPECT_EQ(placed, (expected / 101) * (expected / 101)) << expected;
        // Returns whether the atlas grew. At the largest size it returns false but still empties
        // the image and begins a new generation, as the checks below require in both cases.
        const bool grew = atlas.makeRoom();
        EXPECT_EQ(grew, expected < GlyphAtlas::kMaxSize);
        expected = std::min(expected * 2, GlyphAtlas::kMaxSize);
        EXPECT_EQ(atlas.image().width, expected);
        EXPECT_EQ(atlas.image().height, expected);
        EXPECT_GT(atlas.generation(), generation);
        EXPECT_TRUE(std::all_of(atlas.image().pixels.begin(), atlas.image().pixels.end(), [](std::uint8_t p) { return p == 0; }));
        // The first block after a fresh start lands at the corner, so its right edge is 100 / size
        // and texel (99, 99) is its last one.
        const auto glyph = atlas.add(100, 100, block.data(), 100);
        ASSERT_TRUE(glyph);
        EXPECT_FLOAT_EQ(glyph->uvMax.x, 100.0f / static_cast<float>(expected));
        EXPECT_EQ(*atlas.image().at(99, 99), 200);
        // The block just placed takes one of the next round's places, so the count goes on from 1.
        placed = 1;
    }
}

} // namespace
