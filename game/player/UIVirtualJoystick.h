#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

#include <glm/vec2.hpp>

namespace game {

// The swimming joystick: a drag inside its container gives the offset from the centre as a
// fraction of the container, times 2.5 (so an axis reads 1.25 at the edge, unlimited beyond);
// the handle follows within joystickRange of the centre.
class UIVirtualJoystick final : public engine::ui::PointerTarget {
public:
    engine::Handle<engine::ui::RectTransform> containerRect;
    engine::Handle<engine::ui::RectTransform> handleRect;
    float joystickRange = 50;
    float magnitudeMultiplier = 1;
    bool invertXOutputValue = false;
    bool invertYOutputValue = false;
    engine::ui::UiEvent<glm::vec2> joystickOutputEvent;

    void start() override;
    bool accepts(engine::ui::PointerEventKind kind) const override;
    void onPointer(engine::ui::PointerEventKind kind, const engine::ui::PointerEvent& event) override;

    // A drag to a point in the container's own space (its centre is the origin).
    void Drag(glm::vec2 localPoint);
    void Release();

private:
    void PlaceHandle(glm::vec2 position);
};

} // namespace game
