/*
 * Packs RGBA pictures into one square image and keeps a map from names to sprites beside it.
 * Pixels arrive through add, either directly, from loadPng or from find when it paints a deferred
 * picture, and add grows the atlas until the picture fits or the size limit is reached. A name
 * waits in deferred_ or is finished in sprites_, not both. Handed-out pointers rely on std::map
 * keeping its nodes in place on insertion.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/core/Log.h"

#include <stb_image.h>

#include <array>
#include <cstring>
#include <vector>

namespace engine::ui {

namespace {

// White and missing boxes are a few pixels so their centre samples exactly one colour.
constexpr int kSolidSize = 4;

std::vector<std::uint8_t> solid(std::array<std::uint8_t, 4> colour) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < kSolidSize * kSolidSize; ++i) pixels.insert(pixels.end(), colour.begin(), colour.end());
    return pixels;
}

} // namespace

SpriteAtlas::SpriteAtlas() : packer_(kStartSize, kStartSize) {
    image_.resize(kStartSize, kStartSize, 4);
    white_ = add("white", kSolidSize, kSolidSize, solid({255, 255, 255, 255}).data());
    missing_ = add("missing", kSolidSize, kSolidSize, solid({255, 0, 255, 255}).data());
    // add ran before white_ and missing_ were set, so the boxes got their full coordinates; now
    // that the pointers are known, they shrink to the centre.
    for (Sprite* s : {&sprites_["white"], &sprites_["missing"]}) placeUv(*s);
}

void SpriteAtlas::placeUv(Sprite& sprite) const {
    const auto size = static_cast<float>(image_.width);
    sprite.uvMin = glm::vec2(sprite.atlasPixel) / size;
    sprite.uvMax = (glm::vec2(sprite.atlasPixel) + sprite.size) / size;
    // Sample only the solid boxes' centres: no bleeding from neighbours at any scale.
    if (&sprite == white_ || (missing_ && sprite.atlasPixel == missing_->atlasPixel)) {
        // Copies of the missing box under other names have other addresses, so they are recognised
        // by their atlas pixel.
        sprite.uvMin = sprite.uvMax = (sprite.uvMin + sprite.uvMax) * 0.5f;
    }
}

void SpriteAtlas::grow() {
    const int size = image_.width * 2;
    AtlasImage bigger;
    bigger.resize(size, size, 4);
    for (int row = 0; row < image_.height; ++row) {
        // Rows are copied one by one because a row in the new image is twice as long. Sprites keep
        // their pixel and only their coordinates change: pixel 256 goes from 0.5 at 512 to 0.25 at
        // 1024.
        std::memcpy(bigger.at(0, row), image_.at(0, row), static_cast<std::size_t>(image_.width) * 4);
    }
    bigger.version = image_.version + 1;
    image_ = std::move(bigger);
    packer_.grow(size, size);
    for (auto& [name, sprite] : sprites_) placeUv(sprite);
    ++growths_;
}

const Sprite* SpriteAtlas::add(const std::string& name, int width, int height, const std::uint8_t* rgba, glm::vec4 border) {
    deferred_.erase(name);
    auto at = packer_.place(width, height);
    while (!at && image_.width < kMaxSize) {
        grow();
        at = packer_.place(width, height);
    }
    if (!at) {
        Log::warning("sprite atlas is full; \"" + name + "\" shows as a magenta box");
        // Nothing is stored under the name here, so a sprite it had before stays in the map.
        return missing_;
    }
    for (int row = 0; row < height; ++row) {
        std::memcpy(image_.at(at->x, at->y + row), rgba + static_cast<std::size_t>(row) * width * 4, static_cast<std::size_t>(width) * 4);
    }
    ++image_.version;
    Sprite& sprite = sprites_[name];
    sprite.atlasPixel = *at;
    sprite.size = {width, height};
    sprite.border = border;
    placeUv(sprite);
    return &sprite;
}

const Sprite* SpriteAtlas::loadPng(const std::string& name, const std::filesystem::path& file, glm::vec4 border) {
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::warning("cannot load the picture " + file.string() + "; \"" + name + "\" shows as a magenta box");
        deferred_.erase(name);
        sprites_[name] = *missing_;
        return &sprites_[name];
    }
    const Sprite* sprite = add(name, w, h, pixels, border);
    stbi_image_free(pixels);
    return sprite;
}

void SpriteAtlas::addDeferred(const std::string& name, int width, int height, Painter paint) {
    sprites_.erase(name);
    deferred_[name] = Deferred{width, height, std::move(paint)};
}

const Sprite* SpriteAtlas::find(const std::string& name) {
    if (const auto it = sprites_.find(name); it != sprites_.end()) return &it->second;
    const auto pending = deferred_.find(name);
    if (pending == deferred_.end()) return missing_;
    const Deferred deferred = std::move(pending->second);
    // Taken out before painting, so a painter that looks up its own name gets the missing box
    // instead of starting itself again.
    deferred_.erase(pending);
    const std::vector<std::uint8_t> pixels = deferred.paint();
    const auto expected = static_cast<std::size_t>(deferred.width) * static_cast<std::size_t>(deferred.height) * 4;
    // add reads width x height x 4 bytes without knowing the buffer's length, so a short one must
    // stop here.
    if (pixels.size() != expected) {
        Log::warning("the picture \"" + name + "\" was drawn at the wrong size; it shows as a magenta box");
        sprites_[name] = *missing_;
        return &sprites_[name];
    }
    return add(name, deferred.width, deferred.height, pixels.data());
}

} // namespace engine::ui
