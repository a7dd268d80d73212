/*
 * Writes and reads PNG files as four 8-bit channels a pixel through the stb libraries, reporting
 * failure by the return value.
 */
#include "engine/render/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine::render {

bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba, bool bottomUp) {
    // A buffer larger than the picture is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
    const int stride = width * 4;
    if (!bottomUp) return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), stride) != 0;
    // A negative stride from the last row writes the image the right way up without a copy.
    const std::uint8_t* lastRow = rgba.data() + static_cast<std::size_t>(height - 1) * stride;
    return stbi_write_png(file.c_str(), width, height, 4, lastRow, -stride) != 0;
}

std::optional<Image> readPng(const std::filesystem::path& file) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // The final 4 makes stb convert to RGBA, so the copy below can count on four bytes a pixel
    // whatever `channels` reports.
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    Image image{w, h, std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(data);
    return image;
}

} // namespace engine::render
