#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Overrides what layout groups and size fitters read as this element's preferred size
// (a negative value keeps the measured one), or takes it out of layout altogether.
class LayoutElement : public Component {
public:
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    bool ignoreLayout = false;
};

} // namespace engine::ui
