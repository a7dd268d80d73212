/*
 * Logs where an image's sprite lies in an atlas, once when the component starts. start() picks the
 * atlas and takes the name from the image, and Describe looks it up and builds the text.
 */
#include "game/progress/SriteAtlasDebug.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiModule.h"

#include <sstream>

namespace game {

void SriteAtlasDebug::start() {
    const engine::ui::Image* picture = image.get();
    engine::ui::UiModule* ui = engine::ui::UiModule::current();
    // An atlas set on the component wins; without it or a current UiModule there is nothing to
    // look in, and start() ends silently.
    engine::ui::SpriteAtlas* sprites = atlas ? atlas : (ui ? &ui->sprites() : nullptr);
    if (!picture || !sprites) return;
    const std::string line = Describe(*sprites, picture->sprite);
    // An empty line means Describe has already logged its warning.
    if (!line.empty()) engine::Log::debug(line);
}

std::string SriteAtlasDebug::Describe(engine::ui::SpriteAtlas& atlas, const std::string& name) {
    if (!atlas.contains(name)) {
        engine::Log::warning("atlas debug: the sprite atlas has no picture \"" + name + "\"");
        return {};
    }
    const engine::ui::Sprite& sprite = *atlas.find(name);
    // In atlas pixels, from the top-left corner as the atlas packs them.
    const glm::vec2 corner = sprite.uvMin * static_cast<float>(engine::ui::SpriteAtlas::kSize);
    const glm::vec2 centre = corner + sprite.size * 0.5f;
    std::ostringstream out;
    out << "bounds.center (" << centre.x << ", " << centre.y << ") min.x: " << sprite.size.x << " rect (x:" << corner.x
        << ", y:" << corner.y << ", width:" << sprite.size.x << ", height:" << sprite.size.y << ")";
    return out.str();
}

} // namespace game
