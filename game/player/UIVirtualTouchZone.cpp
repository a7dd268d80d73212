/*
 * Turns a drag into a look direction measured from the point where the finger went down. Press
 * stores that origin and shows the handle there, Drag sends the offset from it, and Release clears
 * both points, sends zero and hides the handle. Flick plays the same three steps without a finger,
 * leaving the release to update.
 */
#include "game/player/UIVirtualTouchZone.h"

#include "engine/core/Object.h"

#include <glm/geometric.hpp>

namespace game {

using engine::ui::PointerEventKind;

void UIVirtualTouchZone::start() { ShowHandle(false, glm::vec2(0.0f)); }

bool UIVirtualTouchZone::accepts(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Drag || kind == PointerEventKind::BeginDrag ||
           kind == PointerEventKind::Up;
}

void UIVirtualTouchZone::onPointer(PointerEventKind kind, const engine::ui::PointerEvent& event) {
    if (kind == PointerEventKind::Up) {
        Release();
        return;
    }
    const engine::ui::RectTransform* container = containerRect.get();
    const auto local = container ? container->screenToLocal(event.position) : std::nullopt;
    // A point that cannot be converted is ignored, but a release is handled above without one, so
    // the look still stops when the container is missing.
    if (!local) return;
    if (kind == PointerEventKind::Down) {
        Press(*local);
    } else if (kind == PointerEventKind::Drag) {
        Drag(*local);
    }
}

void UIVirtualTouchZone::Press(glm::vec2 localPoint) {
    pointerDownPosition = localPoint;
    ShowHandle(true, localPoint);
}

void UIVirtualTouchZone::Drag(glm::vec2 localPoint) {
    currentPointerPosition = localPoint;
    glm::vec2 delta = currentPointerPosition - pointerDownPosition;
    // Longer drags keep only their direction: (3, 4) becomes (0.6, 0.8), while (0.5, 0) passes
    // unchanged. The test also keeps a zero offset away from normalize, which would divide by
    // zero.
    if (glm::dot(delta, delta) > 1.0f) delta = glm::normalize(delta);
    const glm::vec2 output(invertXOutputValue ? -delta.x : delta.x, invertYOutputValue ? -delta.y : delta.y);
    touchZoneOutputEvent.invoke(output * magnitudeMultiplier);
}

void UIVirtualTouchZone::Release() {
    pointerDownPosition = glm::vec2(0.0f);
    currentPointerPosition = glm::vec2(0.0f);
    touchZoneOutputEvent.invoke(glm::vec2(0.0f));
    ShowHandle(false, glm::vec2(0.0f));
}

void UIVirtualTouchZone::Flick(glm::vec2 delta) {
    Press(glm::vec2(0.0f));
    Drag(delta);
    flick_ = FlickState::Pending;
}

// A flick made between frames counts for the frame after it and ends with the next.
void UIVirtualTouchZone::update() {
    // The first update after a flick only marks it live and the second releases it. Releasing on
    // the first could end the look before other components had read it in that frame.
    if (flick_ == FlickState::Pending) {
        flick_ = FlickState::Live;
    } else if (flick_ == FlickState::Live) {
        flick_ = FlickState::None;
        Release();
    }
}

void UIVirtualTouchZone::ShowHandle(bool show, glm::vec2 at) {
    engine::ui::RectTransform* handle = handleRect.get();
    if (!handle) return;
    handle->anchoredPosition = at;
    handle->object().setActive(show);
}

} // namespace game
