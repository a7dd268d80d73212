#pragma once

#include "engine/ui/Alignment.h"
#include "engine/ui/RichText.h"

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace engine::ui {

class FontLibrary;

struct TextSettings {
    float fontSize = 36.0f;
    bool bold = false;
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;
    bool truncate = false; // drop lines that fall below the box
    float lineSpacing = 1.0f;
};

// One character placed on its baseline, relative to the box's lower-left corner.
struct PlacedGlyph {
    char32_t codepoint;
    bool bold;
    float size;
    glm::vec2 pen;
    std::optional<glm::vec4> color;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 extent{0.0f}; // widest line, total height
    int lineCount = 0;
    bool fits = true; // nothing sticks out of the box
};

// Lays runs out in a box: word wrapping (a word wider than the box breaks between
// letters), line breaks, kerning, line spacing and nine-way alignment. Measures come from
// the fonts' design units, so they do not depend on the screen.
TextLayoutResult layoutText(const std::vector<TextRun>& runs, FontLibrary& fonts, const TextSettings& settings, glm::vec2 box);

// The largest whole font size in [minSize, maxSize] at which the text fits the box;
// minSize when none does.
float bestFitSize(const std::vector<TextRun>& runs, FontLibrary& fonts, TextSettings settings, glm::vec2 box, float minSize, float maxSize);

} // namespace engine::ui
