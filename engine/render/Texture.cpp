/*
 * Holds CPU pixels, or a pointer to another owner's, under a process-wide unique id that the GPU
 * cache uses as its key.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace engine::render {

namespace {
// Atomic, so textures made on several threads still get distinct ids.
std::atomic<std::uint64_t> nextTextureId{1};
} // namespace

// Every byte starts at 255: opaque white, or full coverage for Alpha8.
Texture::Texture(int width, int height, TextureFormat format)
    : pixels(static_cast<std::size_t>(width) * height * (format == TextureFormat::Alpha8 ? 1 : 4), 255),
      width_(width),
      height_(height),
      format_(format),
      id_(nextTextureId++) {}

Texture::Texture(int width, int height, TextureFormat format, const std::vector<std::uint8_t>& shown)
    : width_(width), height_(height), format_(format), id_(nextTextureId++), shown_(&shown) {}

// Does not raise the version; call `changed()` after a round of writes or the GPU copy stays as it
// was.
void Texture::setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || format_ != TextureFormat::Rgba8) return;
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

} // namespace engine::render
