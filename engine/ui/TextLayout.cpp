/*
 * Turns styled runs into glyph positions in a box whose origin is its bottom left, with y up.
 * layoutText flattens the runs to one list of characters with advances, cuts it into lines,
 * measures them and then places them from the top down. bestFitSize repeats that whole layout at
 * different sizes and reads only whether it fits.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Sums of advances carry rounding errors; without this, text in a box of its own measured width
// could wrap.
constexpr float kFitSlack = 0.01f;

struct Char {
    char32_t cp;
    bool bold;
    float size;
    std::optional<glm::vec4> color;
    float advance;
};

// A half-open range of characters; the newline or the space the line was broken at lies outside
// it.
struct Line {
    std::size_t begin;
    std::size_t end;
    float width;
};

std::vector<Char> flatten(const std::vector<TextRun>& runs, FontLibrary& fonts, const TextSettings& settings) {
    std::vector<Char> chars;
    for (const TextRun& run : runs) {
        // An absolute size takes the place of the setting's, so such runs do not shrink under best
        // fit. The scale still applies: 36 at 0.5 is 18.
        const float size = run.absoluteSize.value_or(settings.fontSize) * run.sizeScale;
        const bool bold = run.bold || settings.bold;
        for (const char32_t cp : run.text) {
            const float advance = (cp == U'\n' || cp == U'\r') ? 0.0f : fonts.style(bold).advance(cp, size);
            chars.push_back({cp, bold, size, run.color, advance});
        }
    }
    for (std::size_t i = 0; i + 1 < chars.size(); ++i) {
        Char& a = chars[i];
        const Char& b = chars[i + 1];
        if (a.bold == b.bold && a.size == b.size) a.advance += fonts.style(a.bold).kerning(a.cp, b.cp, a.size);
    }
    return chars;
}

float widthOf(const std::vector<Char>& chars, std::size_t begin, std::size_t end) {
    // Trailing spaces hang past the edge and do not count.
    while (end > begin && chars[end - 1].cp == U' ') --end;
    float w = 0.0f;
    for (std::size_t i = begin; i < end; ++i) w += chars[i].advance;
    return w;
}

std::vector<Line> breakLines(const std::vector<Char>& chars, bool wrap, float maxWidth) {
    std::vector<Line> lines;
    std::size_t start = 0;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t lastSpace = kNone;
    float x = 0.0f;
    const auto finish = [&](std::size_t end, std::size_t next) {
        lines.push_back({start, end, widthOf(chars, start, end)});
        start = next;
        lastSpace = kNone;
        x = 0.0f;
        for (std::size_t k = start; k < next; ++k) x += chars[k].advance;
    };
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Char& c = chars[i];
        if (c.cp == U'\n') {
            finish(i, i + 1);
            continue;
        }
        // Breaks when this character would pass the edge. i > start keeps a character wider than
        // the box from leaving an empty line before it. With advances of 10 and a width of 35, "ab
        // cd" breaks at c (30 + 10), giving "ab" and "cd".
        if (wrap && c.cp != U' ' && i > start && x + c.advance > maxWidth + kFitSlack) {
            if (lastSpace != kNone) {
                const std::size_t space = lastSpace;
                lines.push_back({start, space, widthOf(chars, start, space)});
                start = space + 1;
                lastSpace = kNone;
                x = 0.0f;
                for (std::size_t k = start; k < i; ++k) x += chars[k].advance;
            } else {
                finish(i, i);
            }
        }
        if (c.cp == U' ') lastSpace = i;
        x += c.advance;
    }
    // Runs even with no characters, so empty text is one line and a final newline opens an empty
    // one.
    lines.push_back({start, chars.size(), widthOf(chars, start, chars.size())});
    return lines;
}

} // namespace

TextLayoutResult layoutText(const std::vector<TextRun>& runs, FontLibrary& fonts, const TextSettings& settings, glm::vec2 box) {
    const std::vector<Char> chars = flatten(runs, fonts, settings);
    const std::vector<Line> lines = breakLines(chars, settings.wrap, box.x);
    Font& baseFont = fonts.style(settings.bold);

    struct Metrics {
        float ascent;
        float height;
    };
    std::vector<Metrics> metrics;
    float total = 0.0f;
    float widest = 0.0f;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        Metrics m{baseFont.ascender(settings.fontSize), baseFont.lineHeight(settings.fontSize)};
        bool any = false;
        for (std::size_t i = lines[l].begin; i < lines[l].end; ++i) {
            Font& f = fonts.style(chars[i].bold);
            const Metrics cm{f.ascender(chars[i].size), f.lineHeight(chars[i].size)};
            // The first character replaces the base metrics, so a line of small text is lower than
            // the base height, while an empty line keeps it.
            m = any ? Metrics{std::max(m.ascent, cm.ascent), std::max(m.height, cm.height)} : cm;
            any = true;
        }
        metrics.push_back(m);
        // Spacing counts between lines, not below the last: three lines of 40 at 1.5 make 60 + 60
        // + 40 = 160.
        total += l + 1 < lines.size() ? m.height * settings.lineSpacing : m.height;
        widest = std::max(widest, lines[l].width);
    }

    TextLayoutResult result;
    result.extent = {widest, total};
    result.lineCount = static_cast<int>(lines.size());
    result.fits = total <= box.y + kFitSlack && widest <= box.x + kFitSlack;
    const glm::vec2 align = alignmentFractions(settings.alignment);
    float lineTop = (box.y - total) * align.y + total;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const float baseline = lineTop - metrics[l].ascent;
        // The first line stays even when it does not fit. extent and fits still describe the whole
        // text.
        if (settings.truncate && l > 0 && lineTop - metrics[l].height < -kFitSlack) {
            result.lineCount = static_cast<int>(l);
            break;
        }
        float x = (box.x - lines[l].width) * align.x;
        for (std::size_t i = lines[l].begin; i < lines[l].end; ++i) {
            const Char& c = chars[i];
            result.glyphs.push_back({c.cp, c.bold, c.size, {x, baseline}, c.color});
            x += c.advance;
        }
        lineTop -= metrics[l].height * settings.lineSpacing;
    }
    return result;
}

float bestFitSize(const std::vector<TextRun>& runs, FontLibrary& fonts, TextSettings settings, glm::vec2 box, float minSize, float maxSize) {
    int lo = static_cast<int>(std::ceil(minSize));
    int hi = static_cast<int>(std::floor(maxSize));
    // No whole size lies in a range such as 10.2 to 10.8.
    if (hi < lo) return minSize;
    int best = lo;
    // Halving relies on a size that fits meaning that smaller ones fit too. For 10 to 40 it takes
    // at most five layouts; if none fits, the smallest whole size is returned.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        settings.fontSize = static_cast<float>(mid);
        if (layoutText(runs, fonts, settings, box).fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return static_cast<float>(best);
}

} // namespace engine::ui
