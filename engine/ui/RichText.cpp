/*
 * Splits tagged UTF-8 text into styled runs of code points, and converts between UTF-8 and code
 * points. The parser gathers bytes in a buffer and turns them into a run when a tag changes the
 * style or the text ends. Colour, bold and size are nested separately, so closing tags need not
 * mirror the order of the opening ones. Malformed input ends up as replacement characters, literal
 * tag text or an empty optional.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cstdint>

namespace engine::ui {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Colours and sizes are stacks and bold is a depth, so a closing tag brings back whatever the
// enclosing tag had set.
struct Style {
    std::vector<glm::vec4> colors;
    int bold = 0;
    std::vector<std::pair<float, std::optional<float>>> sizes; // scale, absolute
};

std::optional<float> parseSize(std::string_view value, bool& percent) {
    percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    if (value.empty()) return std::nullopt;
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number must use up the whole value, so "12px" is refused. Writing the test as not
    // greater than zero also turns away NaN. The upper limit applies before a percentage is
    // divided, so the largest scale is 100.
    if (error != std::errc() || end != value.data() + value.size() || !(number > 0.0f) || number > 10000.0f) return std::nullopt;
    return number;
}

// Applies the tag `tag` (the text between '<' and '>'); false when it is not one we know.
bool applyTag(std::string_view tag, Style& style) {
    if (tag == "b") {
        ++style.bold;
        return true;
    }
    if (tag == "/b") {
        if (style.bold == 0) return false;
        --style.bold;
        return true;
    }
    if (tag == "/color") {
        if (style.colors.empty()) return false;
        style.colors.pop_back();
        return true;
    }
    if (tag == "/size") {
        if (style.sizes.empty()) return false;
        style.sizes.pop_back();
        return true;
    }
    // "<#RRGGBB>" is short for "<color=#RRGGBB>".
    if (tag.starts_with("color=") || tag.starts_with("#")) {
        // Both spellings reach the colour parser with their leading '#'; a colour name fails there
        // and the tag stays as text.
        const auto colour = parseHexColor(tag.starts_with("#") ? tag : tag.substr(6));
        if (!colour) return false;
        style.colors.push_back(*colour);
        return true;
    }
    if (tag.starts_with("size=")) {
        bool percent = false;
        const auto number = parseSize(tag.substr(5), percent);
        if (!number) return false;
        if (percent) {
            // "120%" is stored as scale 1.2 with no absolute size, while "40" is stored as scale 1
            // with absolute size 40.
            style.sizes.emplace_back(*number / 100.0f, std::nullopt);
        } else {
            style.sizes.emplace_back(1.0f, *number);
        }
        return true;
    }
    return false;
}

} // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; valid && k <= extra; ++k) {
            // Covers both a sequence cut off by the end of the text and a following byte that is
            // not a continuation byte.
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 gives 3 shifted left by six, plus 0x29,
            // which is U+00E9.
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
        // The minimum is indexed by the number of extra bytes. C0 80 decodes to 0, which is below
        // 0x80, so it is refused as overlong.
        if (!valid || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            // Skips just one byte so that decoding can pick up at the next good character. E2 82
            // followed by "A" gives two replacements and then the "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (const char32_t cp : text) {
        // Each limit is the first value that needs one more byte. U+20AC falls in the three-byte
        // range and becomes E2 82 AC.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::optional<glm::vec4> parseHexColor(std::string_view hex) {
    if (hex.empty() || hex[0] != '#') return std::nullopt;
    hex.remove_prefix(1);
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    std::vector<int> digits;
    for (const char c : hex) {
        const int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        digits.push_back(d);
    }
    // Alpha starts at 1, so the forms without alpha digits are opaque.
    glm::vec4 colour{1.0f};
    if (hex.size() == 3) {
        // Multiplying by 17 doubles the digit: 8 becomes 0x88, or 136, and F becomes 255.
        for (int i = 0; i < 3; ++i) colour[i] = static_cast<float>(digits[i] * 17) / 255.0f;
        return colour;
    }
    for (std::size_t i = 0; i < hex.size() / 2; ++i) colour[static_cast<int>(i)] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
    return colour;
}

std::vector<TextRun> parseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    Style style;
    std::string pending; // UTF-8 of the current run
    const auto flush = [&] {
        if (pending.empty()) return;
        TextRun run;
        run.text = decodeUtf8(pending);
        if (!style.colors.empty()) run.color = style.colors.back();
        run.bold = style.bold > 0;
        // Goes from the outermost size to the innermost. Percentages multiply, and an absolute
        // size discards the scale gathered so far: 50%, then 40, then 120% gives absolute size 40
        // with scale 1.2.
        for (const auto& [scale, absolute] : style.sizes) {
            if (absolute) {
                run.absoluteSize = absolute;
                run.sizeScale = 1.0f;
            } else {
                run.sizeScale *= scale;
            }
        }
        runs.push_back(std::move(run));
        pending.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            const std::size_t nextOpen = text.find('<', i + 1);
            // A '<' counts as a tag only if its '>' comes before the next '<', so in "a < b <b>"
            // the first one remains text.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
                // A line break belongs to the run it sits in; it opens no style of its own.
                if (text.substr(i + 1, close - i - 1) == "br") {
                    pending += '\n';
                    i = close + 1;
                    continue;
                }
                // The tag is tried on a copy because flush must still see the old style for the
                // text gathered before the tag.
                Style trial = style;
                if (applyTag(text.substr(i + 1, close - i - 1), trial)) {
                    flush();
                    style = std::move(trial);
                    i = close + 1;
                    continue;
                }
            }
        }
        // Copying byte by byte keeps characters whole, since '<' and '>' never occur inside a
        // multi-byte UTF-8 sequence.
        pending += text[i];
        ++i;
    }
    flush();
    return runs;
}

} // namespace engine::ui
