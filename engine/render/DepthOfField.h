#pragma once

#include "engine/core/Component.h"

namespace engine::render {

// A cheap blur of what lies away from the focus distance, for the camera on the same object;
// on while the component is enabled (under water, say).
class DepthOfField : public Component {
public:
    float focusDistance = 6.0f;
    float focusRange = 8.0f;   // sharp within this distance either side of the focus
    float maxBlurPixels = 3.0f;
};

} // namespace engine::render
