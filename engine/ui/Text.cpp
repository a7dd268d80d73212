/*
 * Lays out a string when its inputs change and draws one textured quad per visible glyph. draw
 * asks layout for glyph positions in the box, then fetches each glyph at its pixel size on screen
 * from the font library. layout reuses cached_ while the Key built by currentKey matches;
 * preferredSize measures on its own and leaves that cache alone.
 */
#include "engine/ui/Text.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

#include <cmath>

namespace engine::ui {

std::vector<TextRun> Text::runs() const {
    if (richText) return parseRichText(text);
    return {TextRun{decodeUtf8(text), std::nullopt, false, 1.0f, std::nullopt}};
}

std::string Text::displayedText() const {
    std::u32string shown;
    for (const TextRun& run : runs()) shown += run.text;
    return encodeUtf8(shown);
}

Text::Key Text::currentKey(glm::vec2 box) const {
    // The values follow the order of Key's members, since swapped floats or bools would still
    // compile. A setting that affects layout must be in Key, or changing it would keep showing the
    // old layout.
    return {text, fontSize, minSize, maxSize, lineSpacing, bold, wrap, truncate, richText, bestFit, alignment, box};
}

const TextLayoutResult& Text::layout(glm::vec2 box) {
    Key key = currentKey(box);
    if (cachedKey_ && *cachedKey_ == key) return cached_;
    UiModule* ui = UiModule::current();
    // The key is left alone, so the layout is tried again once a module exists.
    if (!ui) return cached_;
    const std::vector<TextRun> parsed = runs();
    TextSettings settings{fontSize, bold, alignment, wrap, truncate, lineSpacing};
    if (bestFit) settings.fontSize = bestFitSize(parsed, ui->fonts(), settings, box, minSize, maxSize);
    cached_ = layoutText(parsed, ui->fonts(), settings, box);
    shownSize_ = settings.fontSize;
    cachedKey_ = std::move(key);
    ++layoutCount_;
    return cached_;
}

void Text::draw(const RectTransform& rect, DrawContext& context) {
    UiModule* ui = UiModule::current();
    if (!ui || text.empty()) return;
    const Rect& box = rect.rect();
    const TextLayoutResult& laid = layout(box.size);
    FontLibrary& fonts = ui->fonts();
    const float ppu = context.pixelsPerUnit;
    // Whole screen pixels keep glyphs crisp: snap the text's origin where the element is
    // not turned or scaled, and every pen position relative to it.
    glm::vec2 origin = box.min;
    const glm::mat3& m = rect.localToCanvas();
    if (m[0][1] == 0.0f && m[1][0] == 0.0f && m[0][0] == 1.0f && m[1][1] == 1.0f) {
        const glm::vec2 screen = (applyAffine(m, origin)) * ppu;
        // At 2 pixels per unit, a screen position of 10.25 rounds to 10 and moves the origin by
        // -0.125 units.
        origin -= (screen - glm::round(screen)) / ppu;
    }
    const glm::vec4 base = color * stateTint * context.tint;
    for (const PlacedGlyph& g : laid.glyphs) {
        if (g.codepoint == U' ' || g.codepoint < 0x20) continue;
        const int pixelSize = std::max(1, static_cast<int>(std::lround(g.size * ppu)));
        const Glyph& glyph = fonts.style(g.bold).glyph(g.codepoint, pixelSize);
        if (glyph.size.x <= 0.0f) continue;
        // Divides by the capped size, so text above kMaxPixelSize stretches the glyph to its full
        // size in units.
        const float unitsPerPixel = g.size / static_cast<float>(std::min(pixelSize, Font::kMaxPixelSize));
        const glm::vec2 pen = origin + glm::round(g.pen * ppu) / ppu;
        const glm::vec2 topLeft = pen + glyph.bearing * unitsPerPixel;
        const glm::vec2 size = glyph.size * unitsPerPixel;
        // A run's colour replaces the text's own but still takes both tints. base.a already holds
        // the tints' alpha, hence the 1 in the last factor, which keeps it from counting twice.
        const glm::vec4 c = g.color ? glm::vec4(glm::vec3(*g.color), g.color->a * base.a) * glm::vec4(glm::vec3(stateTint * context.tint), 1.0f) : base;
        const glm::vec2 lo{topLeft.x, topLeft.y - size.y};
        const glm::vec2 hi{topLeft.x + size.x, topLeft.y};
        context.out.quad({lo, {lo.x, hi.y}, hi, {hi.x, lo.y}},
                         {{glyph.uvMin.x, glyph.uvMax.y}, glyph.uvMin, {glyph.uvMax.x, glyph.uvMin.y}, glyph.uvMax}, c);
    }
}

bool Text::preferredSize(glm::vec2& out, float widthLimit) {
    UiModule* ui = UiModule::current();
    if (!ui) return false;
    const std::vector<TextRun> parsed = runs();
    TextSettings settings{fontSize, bold, alignment, false, false, lineSpacing};
    // The huge box sets no limit in practice, so this gives the natural width; wrapping is
    // measured only when the limit is narrower.
    const TextLayoutResult unwrapped = layoutText(parsed, ui->fonts(), settings, {1e9f, 1e9f});
    out = unwrapped.extent;
    if (wrap && widthLimit > 0.0f && widthLimit < out.x) {
        settings.wrap = true;
        out = {widthLimit, layoutText(parsed, ui->fonts(), settings, {widthLimit, 1e9f}).extent.y};
    }
    return true;
}

} // namespace engine::ui
