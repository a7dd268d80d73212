#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine::ui {
class Image;
class SpriteAtlas;
} // namespace engine::ui

namespace game {

// Checks how a picture sits in the sprite atlas: at start it finds the atlas's picture named
// like its own image's and logs where it is.
class SriteAtlasDebug final : public engine::Component {
public:
    engine::Handle<engine::ui::Image> image;
    // The interface's own atlas when none is given.
    engine::ui::SpriteAtlas* atlas = nullptr;

    void start() override;

    // The log line for the picture, or nothing (with a warning) when the atlas lacks it.
    static std::string Describe(engine::ui::SpriteAtlas& atlas, const std::string& name);
};

} // namespace game
