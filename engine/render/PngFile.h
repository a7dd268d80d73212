#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows top-down
};

// Rows are given bottom-up (as GL reads them) when `bottomUp` is set.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba, bool bottomUp);
std::optional<Image> readPng(const std::filesystem::path& file);

} // namespace engine::render
