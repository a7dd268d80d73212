#pragma once

namespace engine::ui {

class SpriteAtlas;

// Basic interface shapes drawn in code, white so an image's colour tints them:
// "panel" (rounded rectangle, sliced), "circle", "ring", "bar" (a 20:1 pill for filled
// progress bars) and "button" (a rounded frame with a light top and a darker rim, sliced).
void addProceduralSprites(SpriteAtlas& atlas);

} // namespace engine::ui
