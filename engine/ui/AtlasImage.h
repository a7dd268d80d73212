#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::ui {

// A CPU-side texture the renderer uploads: tightly packed rows, row 0 first (texture
// coordinate v = 0). `version` grows on every change so a renderer re-uploads only then.
struct AtlasImage {
    int width = 0;
    int height = 0;
    int channels = 1; // 1: alpha (glyphs), 4: RGBA (sprites)
    std::vector<std::uint8_t> pixels;
    std::uint64_t version = 0;

    void resize(int w, int h, int channelCount);
    std::uint8_t* at(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels; }
    const std::uint8_t* at(int x, int y) const { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * channels; }
};

// Packs rectangles into rows ("shelves") of an atlas; a one-pixel gap keeps neighbours from
// bleeding into each other under bilinear filtering.
class ShelfPacker {
public:
    ShelfPacker(int width, int height) : width_(width), height_(height) {}
    // Top-left pixel of a free place for a w x h box, or nothing when the atlas is full.
    std::optional<glm::ivec2> place(int w, int h);
    void clear();
    // More room to the right and below; what is placed stays where it is.
    void grow(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    struct Shelf {
        int y;
        int height;
        int used;
    };
    int width_;
    int height_;
    int nextShelfY_ = 0;
    std::vector<Shelf> shelves_;
};

} // namespace engine::ui
