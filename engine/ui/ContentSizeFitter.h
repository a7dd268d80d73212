#pragma once

#include "engine/ui/UiComponent.h"

namespace engine::ui {

enum class FitMode { Unconstrained, PreferredSize };

// Sizes its RectTransform to the preferred size of its content (a text, a picture, or the
// children of a layout group) on each axis it is asked to.
class ContentSizeFitter : public UiComponent {
public:
    UiRole uiRole() const override { return UiRole::Fitter; }
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

} // namespace engine::ui
