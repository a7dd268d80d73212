/*
 * Measures characters and supplies their bitmaps through FreeType, with a drawn box where a face
 * or character is missing. Advances are cached in ems and outlast any atlas change, while bitmaps
 * are cached per character and pixel size and hold only for one atlas generation. Both fonts of a
 * FontLibrary share one GlyphAtlas, so when either font empties it, the other notices the new
 * generation at its next glyph call and drops its cache.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine::ui {

namespace {

FT_Face asFace(void* face) { return static_cast<FT_Face>(face); }

// The low 16 bits hold the size, which the clamp to kMaxPixelSize keeps from reaching the
// character: 65 at 32 pixels gives 65 * 65536 + 32 = 4259872.
std::uint64_t glyphKey(char32_t codepoint, int pixelSize) {
    return (static_cast<std::uint64_t>(codepoint) << 16) | static_cast<std::uint64_t>(pixelSize);
}

// The tofu box is as wide as a wide letter, drawn as an outline.
constexpr float kTofuAdvance = 0.6f;

} // namespace

// On failure face_ stays null and the default metrics remain, so text can still be laid out.
// Otherwise design units become ems: an ascender of 800 in a 1000-unit em is 0.8, or 16 at size
// 20.
Font::Font(void* library, const std::filesystem::path& file, GlyphAtlas& atlas) : atlas_(atlas) {
    FT_Face face = nullptr;
    if (!library || FT_New_Face(static_cast<FT_Library>(library), file.string().c_str(), 0, &face) != 0) {
        Log::warning("cannot load the font " + file.string() + "; its text shows as boxes");
        return;
    }
    face_ = face;
    unitsPerEm_ = static_cast<float>(face->units_per_EM);
    ascender_ = face->ascender / unitsPerEm_;
    descender_ = face->descender / unitsPerEm_;
    lineHeight_ = face->height / unitsPerEm_;
}

Font::~Font() {
    if (face_) FT_Done_Face(asFace(face_));
}

bool Font::hasGlyph(char32_t codepoint) const { return face_ && FT_Get_Char_Index(asFace(face_), codepoint) != 0; }

float Font::advance(char32_t codepoint, float size) {
    const auto it = advances_.find(codepoint);
    if (it != advances_.end()) return it->second * size;
    float ems = kTofuAdvance;
    // Unscaled loading gives the advance in design units: 1024 of 2048 is 0.5 em, or 20 at size
    // 40.
    if (hasGlyph(codepoint) && FT_Load_Char(asFace(face_), codepoint, FT_LOAD_NO_SCALE) == 0) {
        ems = asFace(face_)->glyph->advance.x / unitsPerEm_;
    }
    advances_.emplace(codepoint, ems);
    return ems * size;
}

float Font::kerning(char32_t left, char32_t right, float size) const {
    if (!face_ || !FT_HAS_KERNING(asFace(face_))) return 0.0f;
    FT_Vector delta{};
    const FT_UInt l = FT_Get_Char_Index(asFace(face_), left);
    const FT_UInt r = FT_Get_Char_Index(asFace(face_), right);
    if (!l || !r || FT_Get_Kerning(asFace(face_), l, r, FT_KERNING_UNSCALED, &delta) != 0) return 0.0f;
    return delta.x / unitsPerEm_ * size;
}

// The returned reference lasts until this font's cache is next cleared, which a later call may do;
// inserting other glyphs does not disturb it.
const Glyph& Font::glyph(char32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (glyphsGeneration_ != atlas_.generation()) {
        glyphs_.clear();
        glyphsGeneration_ = atlas_.generation();
    }
    // Missing characters share key 0, so one box per pixel size serves them all.
    const std::uint64_t key = glyphKey(hasGlyph(codepoint) ? codepoint : 0, pixelSize);
    if (const auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    auto made = hasGlyph(codepoint) ? rasterise(codepoint, pixelSize) : tofu(pixelSize);
    if (!made) {
        // The atlas is full: start it afresh, larger while it may grow (every text re-fetches
        // its glyphs), and retry once.
        if (!atlas_.makeRoom()) Log::warning("glyph atlas full; clearing it");
        glyphs_.clear();
        glyphsGeneration_ = atlas_.generation();
        made = hasGlyph(codepoint) ? rasterise(codepoint, pixelSize) : tofu(pixelSize);
    }
    // If the retry finds no room either, an empty glyph is cached, so the atlas is not emptied
    // again for this key in this generation.
    return glyphs_.emplace(key, made.value_or(Glyph{})).first->second;
}

// Nothing is returned only when the atlas is full, which makes glyph empty it and retry. A
// FreeType failure gives an empty glyph instead, since more room would not help.
std::optional<Glyph> Font::rasterise(char32_t codepoint, int pixelSize) {
    FT_Face face = asFace(face_);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Char(face, codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
        return Glyph{};
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0) return Glyph{}; // a space: nothing to draw
    auto glyph = atlas_.add(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), bitmap.buffer, bitmap.pitch);
    if (glyph) glyph->bearing = {face->glyph->bitmap_left, face->glyph->bitmap_top};
    return glyph;
}

std::optional<Glyph> Font::tofu(int pixelSize) {
    const int w = std::max(3, static_cast<int>(pixelSize * (kTofuAdvance - 0.12f)));
    const int h = std::max(4, static_cast<int>(pixelSize * ascender_ * 0.9f));
    const int line = std::max(1, pixelSize / 16);
    std::vector<std::uint8_t> box(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool edge = x < line || y < line || x >= w - line || y >= h - line;
            box[static_cast<std::size_t>(y) * w + x] = edge ? 255 : 0;
        }
    }
    auto glyph = atlas_.add(w, h, box.data(), w);
    if (glyph) glyph->bearing = {pixelSize * 0.06f, h};
    return glyph;
}

GlyphAtlas::GlyphAtlas() : packer_(kStartSize, kStartSize) { image_.resize(kStartSize, kStartSize, 1); }

std::optional<Glyph> GlyphAtlas::add(int width, int height, const std::uint8_t* alpha, int pitch) {
    const auto at = packer_.place(width, height);
    if (!at) return std::nullopt;
    for (int row = 0; row < height; ++row) {
        // Copied row by row because the source pitch may exceed the width.
        std::memcpy(image_.at(at->x, at->y + row), alpha + static_cast<std::ptrdiff_t>(row) * pitch, static_cast<std::size_t>(width));
    }
    ++image_.version;
    Glyph glyph;
    const glm::vec2 size(image_.width, image_.height);
    // Coordinates are fractions of the current size, so growth invalidates them: a 16 by 20 glyph
    // at (32, 64) in a 512 atlas spans (0.0625, 0.125) to (0.09375, 0.1640625).
    glyph.uvMin = glm::vec2(*at) / size;
    glyph.uvMax = glm::vec2(at->x + width, at->y + height) / size;
    glyph.size = {width, height};
    return glyph;
}

// The side goes 512, 1024, 2048 and then stays. The generation rises even without growth, since
// the old places are given up either way.
bool GlyphAtlas::makeRoom() {
    const bool grows = image_.width < kMaxSize;
    const int size = grows ? image_.width * 2 : image_.width;
    packer_ = ShelfPacker(size, size);
    image_.resize(size, size, 1);
    ++generation_;
    return grows;
}

FontLibrary::FontLibrary(const std::filesystem::path& regularFile, const std::filesystem::path& boldFile) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Log::warning("FreeType did not start; text shows as boxes");
        library = nullptr;
    }
    library_ = library;
    regular_ = std::make_unique<Font>(library_, regularFile, atlas_);
    bold_ = std::make_unique<Font>(library_, boldFile, atlas_);
}

FontLibrary::~FontLibrary() {
    // Faces must be released before the library that owns them; left to member destruction, they
    // would go after FT_Done_FreeType.
    regular_.reset();
    bold_.reset();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

} // namespace engine::ui
