#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::render {

// How a texture's pixels are stored. Alpha8 is one byte a pixel (glyph coverage); it
// samples as white with that alpha, so colour x texel tints it like any other texture.
enum class TextureFormat { Rgba8, Alpha8 };

// Pixels kept on the CPU (8 bits a channel, rows bottom-up); the GPU copy follows `version`.
class Texture {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8);
    // A texture that shows another owner's pixels (an interface atlas) and keeps no copy of
    // its own; they must hold width x height texels and outlive the texture.
    Texture(int width, int height, TextureFormat format, const std::vector<std::uint8_t>& shown);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int channels() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

    std::vector<std::uint8_t> pixels; // empty for a texture showing another owner's
    // What the GPU copy is made from.
    const std::uint8_t* data() const { return shown_ ? shown_->data() : pixels.data(); }
    void changed() { ++version_; }
    // RGBA textures only.
    void setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

private:
    int width_;
    int height_;
    TextureFormat format_;
    std::uint64_t id_;
    std::uint64_t version_ = 0;
    const std::vector<std::uint8_t>* shown_ = nullptr;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace engine::render
