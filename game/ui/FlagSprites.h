#pragma once

#include "game/localization/Languages.h"

#include <string>

namespace engine::ui {
class SpriteAtlas;
}

namespace game {

// The flag pictures of the language list, drawn in code into the interface atlas.
void AddFlagSprites(engine::ui::SpriteAtlas& atlas);
std::string FlagSpriteName(Languages language);

} // namespace game
