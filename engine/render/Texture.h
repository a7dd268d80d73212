#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::render {

// Pixels kept on the CPU (RGBA, 8 bits a channel, rows bottom-up); the GPU copy follows
// `version`.
class Texture {
public:
    Texture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

    std::vector<std::uint8_t> pixels;
    void changed() { ++version_; }
    void setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

private:
    int width_;
    int height_;
    std::uint64_t id_;
    std::uint64_t version_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace engine::render
