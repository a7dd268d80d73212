#pragma once

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <string>

namespace engine::ui {

// A line or block of UTF-8 text, rich-text tags allowed.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;
    bool bold = false;
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;
    bool truncate = false;
    float lineSpacing = 1.0f;
    bool richText = true;
    // Best fit: the largest size between minSize and maxSize at which the text fits.
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;

    Text() { raycastTarget = false; }

    void draw(const RectTransform& rect, DrawContext& context) override;
    bool preferredSize(glm::vec2& out, float widthLimit) override;
    UiTexture texture() const override { return UiTexture::Glyphs; }

    // The text as shown, tags taken out.
    std::string displayedText() const;
    // The font size in use after best fit, as of the last layout.
    float shownFontSize() const { return shownSize_; }
    // Layout of the text in a box of `box` canvas units (cached while nothing changes).
    const TextLayoutResult& layout(glm::vec2 box);
    // How many times the text was laid out; it is redone only when the text, a setting or
    // the box changes.
    std::uint64_t layoutCount() const { return layoutCount_; }

private:
    struct Key {
        std::string text;
        float fontSize, minSize, maxSize, lineSpacing;
        bool bold, wrap, truncate, richText, bestFit;
        Alignment alignment;
        glm::vec2 box;
        bool operator==(const Key&) const = default;
    };
    Key currentKey(glm::vec2 box) const;
    std::vector<TextRun> runs() const;

    std::optional<Key> cachedKey_;
    TextLayoutResult cached_;
    float shownSize_ = 0.0f;
    std::uint64_t layoutCount_ = 0;
};

} // namespace engine::ui
