/*
 * Turns presses and drags in a container into a steering vector and moves the handle to match. A
 * press steers at once, because it takes the same path through screenToLocal and Drag as a finger
 * movement. Lifting the finger sends zero and centres the handle, so the listener is not left with
 * the last direction.
 */
#include "game/player/UIVirtualJoystick.h"

#include <glm/geometric.hpp>

namespace game {

using engine::ui::PointerEventKind;

void UIVirtualJoystick::start() { PlaceHandle(glm::vec2(0.0f)); }

bool UIVirtualJoystick::accepts(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Drag || kind == PointerEventKind::BeginDrag ||
           kind == PointerEventKind::Up;
}

void UIVirtualJoystick::onPointer(PointerEventKind kind, const engine::ui::PointerEvent& event) {
    if (kind == PointerEventKind::Up) {
        Release();
        return;
    }
    // The end of a drag follows the release; it must not move the stick again.
    if (kind == PointerEventKind::EndDrag) return;
    const engine::ui::RectTransform* container = containerRect.get();
    if (!container) return;
    if (const auto local = container->screenToLocal(event.position)) Drag(*local);
}

void UIVirtualJoystick::Drag(glm::vec2 localPoint) {
    const engine::ui::RectTransform* container = containerRect.get();
    const glm::vec2 size = container ? container->rect().size : glm::vec2(0.0f);
    // A container not laid out yet (or collapsed) steers nowhere rather than dividing by zero.
    const glm::vec2 p = size.x > 0 && size.y > 0 ? localPoint / size * 2.5f : glm::vec2(0.0f);
    const glm::vec2 output(invertXOutputValue ? -p.x : p.x, invertYOutputValue ? -p.y : p.y);
    joystickOutputEvent.invoke(output * magnitudeMultiplier);
    // The handle uses p before inversion and scaling, so it follows the finger whatever is sent.
    // In a 200 by 200 container with a range of 50, the point (40, 0) gives 0.5 and puts the
    // handle at 25; (100, 0) sends 1.25 but the handle stops at 50.
    PlaceHandle((glm::dot(p, p) > 1.0f ? glm::normalize(p) : p) * joystickRange);
}

void UIVirtualJoystick::Release() {
    joystickOutputEvent.invoke(glm::vec2(0.0f));
    PlaceHandle(glm::vec2(0.0f));
}

void UIVirtualJoystick::PlaceHandle(glm::vec2 position) {
    if (engine::ui::RectTransform* handle = handleRect.get()) handle->anchoredPosition = position;
}

} // namespace game
