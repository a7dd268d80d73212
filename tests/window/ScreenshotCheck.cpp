// Checks window-test screenshots: each must be a real picture (not one flat colour, not
// black), and the first two must differ clearly (the lake above and below water).

#include "engine/render/PngFile.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <set>

namespace {

using engine::render::Image;

constexpr double kMinLumaSpread = 6.0;   // standard deviation of brightness, 0-255
constexpr std::size_t kMinColors = 40;   // distinct colours at 5 bits a channel
constexpr double kMinMeanDifference = 12.0; // mean per-channel difference between two shots

bool looksLikeAPicture(const std::string& name, const Image& image) {
    double sum = 0;
    double sumSquares = 0;
    std::set<unsigned> colors;
    const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
    for (std::size_t i = 0; i < pixels; ++i) {
        const auto* p = &image.rgba[i * 4];
        const double luma = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        sum += luma;
        sumSquares += luma * luma;
        colors.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
    const double mean = sum / pixels;
    const double spread = std::sqrt(std::max(0.0, sumSquares / pixels - mean * mean));
    std::cout << name << ": " << image.width << "x" << image.height << ", mean brightness " << mean << ", spread " << spread << ", "
              << colors.size() << " colours\n";
    if (mean < 10) std::cerr << name << ": the picture is black\n";
    else if (spread < kMinLumaSpread || colors.size() < kMinColors) std::cerr << name << ": the picture is blank (one flat colour)\n";
    else return true;
    return false;
}

double meanDifference(const Image& a, const Image& b) {
    double total = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) total += std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c]));
    }
    return total / (static_cast<double>(a.rgba.size()) / 4 * 3);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: screenshot_check FIRST.png [SECOND.png ...]\n";
        return 2;
    }
    std::vector<Image> images;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        auto image = engine::render::readPng(argv[i]);
        if (!image) {
            std::cerr << argv[i] << ": not a readable PNG\n";
            return 1;
        }
        ok = looksLikeAPicture(argv[i], *image) && ok;
        images.push_back(std::move(*image));
    }
    if (images.size() >= 2) {
        if (images[0].width != images[1].width || images[0].height != images[1].height) {
            std::cerr << "the first two pictures differ in size\n";
            return 1;
        }
        const double difference = meanDifference(images[0], images[1]);
        std::cout << "mean difference of the first two: " << difference << '\n';
        if (difference < kMinMeanDifference) {
            std::cerr << argv[1] << " and " << argv[2] << " are nearly the same picture\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
