#pragma once

#include "engine/ui/UiComponent.h"

namespace engine::ui {

// Fades and switches a whole subtree: alpha multiplies every graphic below; a group that is
// not interactable disables the controls below; one that does not block raycasts lets the
// pointer pass through. Nested groups combine unless one ignores its parents.
class CanvasGroup : public UiComponent {
public:
    UiRole uiRole() const override { return UiRole::Group; }
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace engine::ui
