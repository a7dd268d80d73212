#pragma once

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// A stretch of text with one style. A colour of nothing means the text's own colour; size is
// a multiple of the text's font size, or an absolute size in canvas units when given.
struct TextRun {
    std::u32string text;
    std::optional<glm::vec4> color;
    bool bold = false;
    float sizeScale = 1.0f;
    std::optional<float> absoluteSize;
};

// UTF-8 to code points; a malformed byte sequence reads as U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

// Splits rich text into runs. Tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, the
// shorthand <#RRGGBB> (and its other hex forms),
// </color>, <b>, </b>, <size=120%>, <size=40>, </size>, nested in any depth, and <br>, a line break. A tag that is
// malformed, unknown, or closes nothing open stays in the text as it was written.
std::vector<TextRun> parseRichText(std::string_view text);

// "#RRGGBB", "#RRGGBBAA" or "#RGB" as a colour; nothing when malformed.
std::optional<glm::vec4> parseHexColor(std::string_view hex);

} // namespace engine::ui
