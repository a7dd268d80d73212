/*
 * Turns a camera distance into a linear fog share, e.g. 150 with fog from 100 to 300 gives 0.25.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace engine::render {

float Fog::amountAt(float distance) const {
    if (!enabled) return 0;
    // Without a positive span the division below would be by zero or reversed, so fog becomes a
    // hard step at `end`.
    if (end <= start) return distance >= end ? 1.0f : 0.0f;
    return std::clamp((distance - start) / (end - start), 0.0f, 1.0f);
}

} // namespace engine::render
