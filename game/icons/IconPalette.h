#pragma once

#include "game/icons/IconCanvas.h"

namespace game::icons {

// The colour of an item's tier (its number in its line); 0 is the plain, untiered item.
Colour TierColour(int tier);

inline const Colour kSteel{0.72f, 0.76f, 0.8f, 1.0f};
inline const Colour kDarkSteel{0.32f, 0.35f, 0.4f, 1.0f};
inline const Colour kRubber{0.13f, 0.14f, 0.17f, 1.0f};
inline const Colour kSkin{0.92f, 0.72f, 0.56f, 1.0f};
inline const Colour kGlass{0.45f, 0.72f, 0.9f, 1.0f};
inline const Colour kGold{0.98f, 0.78f, 0.2f, 1.0f};
inline const Colour kWood{0.66f, 0.45f, 0.24f, 1.0f};
inline const Colour kWhite{0.97f, 0.97f, 0.96f, 1.0f};

} // namespace game::icons
