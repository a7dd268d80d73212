#pragma once

#include "engine/ui/AtlasImage.h"
#include "engine/ui/Sprite.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::ui {

// Every interface picture in one RGBA texture, looked up by name. It always holds "white"
// (plain colour fills draw with it, so they batch with pictures) and "missing" (a magenta
// box shown in place of a picture that failed to load). It starts small and doubles, up to
// its largest size, when a picture finds no room: the sprites handed out keep their place
// and have their texture coordinates brought up to date.
class SpriteAtlas {
public:
    static constexpr int kStartSize = 512;
    static constexpr int kMaxSize = 2048;

    SpriteAtlas();

    // Copies an RGBA picture (row 0 at the top) into the atlas; a name given twice is replaced.
    const Sprite* add(const std::string& name, int width, int height, const std::uint8_t* rgba, glm::vec4 border = {});
    // Loads a PNG; a missing or broken file logs a warning and the name shows the magenta box.
    const Sprite* loadPng(const std::string& name, const std::filesystem::path& file, glm::vec4 border = {});
    // Width x height RGBA pixels (row 0 at the top) of a picture drawn in code.
    using Painter = std::function<std::vector<std::uint8_t>()>;
    // A picture drawn in code the first time it is looked up, so pictures never shown cost
    // nothing at start-up; a name already in the atlas is replaced.
    void addDeferred(const std::string& name, int width, int height, Painter paint);
    // The named sprite (drawing a deferred one now), or the magenta box for an unknown name.
    const Sprite* find(const std::string& name);
    bool contains(const std::string& name) const { return sprites_.count(name) > 0 || deferred_.count(name) > 0; }
    const Sprite* white() const { return white_; }
    const Sprite* missing() const { return missing_; }

    const AtlasImage& image() const { return image_; }
    // Rises each time the atlas grows: sprite texture coordinates taken before are stale.
    int growths() const { return growths_; }

private:
    void grow();
    // Texture coordinates from the sprite's place and size at the atlas's present size.
    void placeUv(Sprite& sprite) const;

    AtlasImage image_;
    ShelfPacker packer_;
    struct Deferred {
        int width = 0;
        int height = 0;
        Painter paint;
    };
    std::map<std::string, Sprite> sprites_;
    std::map<std::string, Deferred> deferred_;
    const Sprite* white_ = nullptr;
    const Sprite* missing_ = nullptr;
    int growths_ = 0;
};

} // namespace engine::ui
