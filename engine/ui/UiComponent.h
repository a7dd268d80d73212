#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// What an interface component is to the canvas's layout and drawing passes, so a pass
// sorts an object's components with one type check each.
enum class UiRole { Rect, Graphic, Group, Layout, Fitter, Mask, SafeArea, Control, Other };

class UiComponent : public Component {
public:
    virtual UiRole uiRole() const { return UiRole::Other; }
};

} // namespace engine::ui
