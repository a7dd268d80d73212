// Checks window-test screenshots: each must be a real picture (not one flat colour, not
// black), and the first two must differ clearly (the lake above and below water). With
// --min-changed PERCENT they must instead differ clearly in at least that share of the pixels
// (one figure dressed otherwise in the same view). With --max-mean-diff PERCENT the pictures
// come in pairs, reference then shot, and each shot must match its reference: mean absolute
// per-channel difference at most that share of full scale.

#include "engine/render/PngFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::render::Image;

constexpr double kMinLumaSpread = 6.0;   // standard deviation of brightness, 0-255
constexpr std::size_t kMinColors = 40;   // distinct colours at 5 bits a channel
constexpr double kMinMeanDifference = 12.0; // mean per-channel difference between two shots
constexpr int kClearChange = 40;             // a pixel's channel difference that is plainly seen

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

// The percentage of pixels whose colour changed plainly.
double changedShare(const Image& a, const Image& b) {
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c])));
        changed += most >= kClearChange;
    }
    return 100.0 * static_cast<double>(changed) / (static_cast<double>(a.rgba.size()) / 4);
}

} // namespace

int matchReferences(int argc, char** argv, double maxPercent) {
    if (argc < 5 || (argc - 3) % 2 != 0 || maxPercent <= 0) {
        std::cerr << "usage: screenshot_check --max-mean-diff PERCENT REFERENCE.png SHOT.png [REFERENCE.png SHOT.png ...]\n";
        return 2;
    }
    bool ok = true;
    for (int i = 3; i + 1 < argc; i += 2) {
        auto reference = engine::render::readPng(argv[i]);
        auto shot = engine::render::readPng(argv[i + 1]);
        if (!reference || !shot) {
            std::cerr << (reference ? argv[i + 1] : argv[i]) << ": not a readable PNG\n";
            return 1;
        }
        if (reference->width != shot->width || reference->height != shot->height) {
            std::cerr << argv[i + 1] << " is not the size of its reference " << argv[i] << '\n';
            ok = false;
            continue;
        }
        const double percent = 100.0 * meanDifference(*reference, *shot) / 255.0;
        std::cout << argv[i + 1] << " against " << argv[i] << ": mean difference " << percent << " % of full scale\n";
        if (percent > maxPercent) {
            std::cerr << argv[i + 1] << " differs from its reference by more than " << maxPercent << " %\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--max-mean-diff") return matchReferences(argc, argv, std::atof(argv[2]));
    double minChanged = -1;
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--min-changed") {
        minChanged = std::atof(argv[2]);
        first = 3;
    }
    if (argc <= first || minChanged == 0) {
        std::cerr << "usage: screenshot_check [--min-changed PERCENT] FIRST.png [SECOND.png ...]\n";
        return 2;
    }
    std::vector<Image> images;
    bool ok = true;
    for (int i = first; i < argc; ++i) {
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
        const double difference = minChanged > 0 ? changedShare(images[0], images[1]) : meanDifference(images[0], images[1]);
        std::cout << (minChanged > 0 ? "share of pixels changed, %: " : "mean difference of the first two: ") << difference << '\n';
        if (difference < (minChanged > 0 ? minChanged : kMinMeanDifference)) {
            std::cerr << argv[first] << " and " << argv[first + 1] << " are nearly the same picture\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
