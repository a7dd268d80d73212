/*
 * Sizes the atlas pixels and finds places for boxes, shelf by shelf from the top; resize clears
 * the image to zero and keeps none of its content.
 */
#include "engine/ui/AtlasImage.h"

namespace engine::ui {

namespace {
constexpr int kGap = 1;
}

void AtlasImage::resize(int w, int h, int channelCount) {
    width = w;
    height = h;
    channels = channelCount;
    pixels.assign(static_cast<std::size_t>(w) * h * channelCount, 0);
    ++version;
}

std::optional<glm::ivec2> ShelfPacker::place(int w, int h) {
    const int needW = w + kGap;
    const int needH = h + kGap;
    if (needW > width_) return std::nullopt;
    // The first shelf that fits wins. One 20 pixels high takes boxes that need 14 to 20 with the
    // gap, since 14 * 4 = 56 = 20 * 3 - 4.
    for (Shelf& shelf : shelves_) {
        // Shelves only take boxes that do not waste much of their height.
        if (needH <= shelf.height && needH * 4 >= shelf.height * 3 - 4 && shelf.used + needW <= width_) {
            const glm::ivec2 at{shelf.used, shelf.y};
            shelf.used += needW;
            return at;
        }
    }
    if (nextShelfY_ + needH > height_) return std::nullopt;
    shelves_.push_back({nextShelfY_, needH, needW});
    const glm::ivec2 at{0, nextShelfY_};
    nextShelfY_ += needH;
    return at;
}

void ShelfPacker::clear() {
    shelves_.clear();
    nextShelfY_ = 0;
}

} // namespace engine::ui
