#pragma once

#include "engine/ui/AtlasImage.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

namespace engine::ui {

class GlyphAtlas;

// A rasterised glyph in the glyph atlas: texture coordinates, bitmap size and the offset of
// its top-left corner from the pen position (x right, y up), all in pixels of the size it
// was rasterised at.
struct Glyph {
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 bearing{0.0f};
};

// One typeface read by FreeType. Layout uses the font's own design units, so a text measures
// the same at every screen size; bitmaps are rasterised at the pixel size they show at.
// A face that failed to load (or lacks a character) draws the tofu box instead.
class Font {
public:
    Font(void* library, const std::filesystem::path& file, GlyphAtlas& atlas);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool loaded() const { return face_ != nullptr; }
    bool hasGlyph(char32_t codepoint) const;

    // Metrics at a font size in canvas units.
    float advance(char32_t codepoint, float size);
    float kerning(char32_t left, char32_t right, float size) const;
    float ascender(float size) const { return ascender_ * size; }
    float descender(float size) const { return descender_ * size; } // negative
    float lineHeight(float size) const { return lineHeight_ * size; }

    // The glyph rasterised at `pixelSize`, placed in the atlas on first use. A size clamp
    // keeps very large texts from flooding the atlas; they scale up the largest bitmap.
    const Glyph& glyph(char32_t codepoint, int pixelSize);
    static constexpr int kMaxPixelSize = 160;

private:
    std::optional<Glyph> rasterise(char32_t codepoint, int pixelSize);
    std::optional<Glyph> tofu(int pixelSize);

    void* face_ = nullptr; // FT_Face
    GlyphAtlas& atlas_;
    float unitsPerEm_ = 2048.0f;
    // In ems.
    float ascender_ = 0.76f;
    float descender_ = -0.24f;
    float lineHeight_ = 1.16f;
    std::unordered_map<char32_t, float> advances_; // ems
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::uint64_t glyphsGeneration_ = 0; // the atlas generation the cache belongs to
};

// The glyph bitmaps of every font in one alpha texture. It starts small; when it fills up it
// starts afresh, twice the size until it reaches its largest, and every font rasterises again
// on demand; `generation` tells texts their cached glyphs moved.
class GlyphAtlas {
public:
    static constexpr int kStartSize = 512;
    static constexpr int kMaxSize = 2048;

    GlyphAtlas();
    // Copies an alpha bitmap (row 0 at the top, `pitch` bytes a row); nothing when full.
    std::optional<Glyph> add(int width, int height, const std::uint8_t* alpha, int pitch);
    // Empties the atlas, doubling it first unless it is at its largest; true when it grew.
    bool makeRoom();
    std::uint64_t generation() const { return generation_; }
    const AtlasImage& image() const { return image_; }

private:
    AtlasImage image_;
    ShelfPacker packer_;
    std::uint64_t generation_ = 0;
};

// The interface's typefaces: regular and bold, loaded from the content folder.
class FontLibrary {
public:
    // A missing file logs a warning; that style then draws tofu boxes.
    FontLibrary(const std::filesystem::path& regularFile, const std::filesystem::path& boldFile);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    Font& regular() { return *regular_; }
    Font& bold() { return *bold_; }
    Font& style(bool boldStyle) { return boldStyle ? *bold_ : *regular_; }
    GlyphAtlas& atlas() { return atlas_; }

private:
    void* library_ = nullptr; // FT_Library
    GlyphAtlas atlas_;
    std::unique_ptr<Font> regular_;
    std::unique_ptr<Font> bold_;
};

} // namespace engine::ui
