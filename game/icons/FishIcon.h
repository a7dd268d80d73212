#pragma once

#include "game/icons/IconCanvas.h"
#include "game/world/FishModels.h"

namespace game::icons {

// A fish kind seen from the side, snout to the right, drawn from the same look as its 3D
// model: silhouette, back-to-belly colours, bands, fins, eye and a hunter's teeth. A flat
// fish (a ray) is seen from above instead.
void PaintFish(IconCanvas& canvas, const FishLook& look);

} // namespace game::icons
