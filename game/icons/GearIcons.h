#pragma once

#include "game/icons/IconCanvas.h"

namespace game::icons {

// The diver's kit, one painter a kind of item; the tier sets colour and detail.
void PaintSpeargun(IconCanvas& canvas, int tier);
void PaintArrow(IconCanvas& canvas, int tier);
void PaintFins(IconCanvas& canvas, int tier);
// Tier 0 is the bare body.
void PaintWetsuit(IconCanvas& canvas, int tier);
void PaintMask(IconCanvas& canvas, int tier);
void PaintTank(IconCanvas& canvas, int tier);
// A diver's head and shoulders; tier 0 is the player.
void PaintDiver(IconCanvas& canvas, int tier);
void PaintBackpack(IconCanvas& canvas, int tier);
void PaintPouch(IconCanvas& canvas, int tier);
void PaintGlove(IconCanvas& canvas, int tier);

} // namespace game::icons
