#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

#include <glm/vec2.hpp>

namespace game {

// The look zone: a drag gives the direction from where the finger went down, as a unit
// vector for any drag of a pixel or more, times magnitudeMultiplier.
class UIVirtualTouchZone final : public engine::ui::PointerTarget {
public:
    engine::Handle<engine::ui::RectTransform> containerRect;
    engine::Handle<engine::ui::RectTransform> handleRect;
    bool clampToMagnitude = false;
    float magnitudeMultiplier = 1;
    bool invertXOutputValue = false;
    bool invertYOutputValue = false;
    glm::vec2 pointerDownPosition{0.0f};
    glm::vec2 currentPointerPosition{0.0f};
    engine::ui::UiEvent<glm::vec2> touchZoneOutputEvent;

    void start() override;
    bool accepts(engine::ui::PointerEventKind kind) const override;
    void onPointer(engine::ui::PointerEventKind kind, const engine::ui::PointerEvent& event) override;
    bool leavesTouchToGame() const override { return true; }

    // Points in the container's own space.
    void Press(glm::vec2 localPoint);
    void Drag(glm::vec2 localPoint);
    void Release();
    // A finger drawn across the zone by `delta` within one frame: pressed and dragged now,
    // lifted after the next frame has seen it.
    void Flick(glm::vec2 delta);

    void update() override;

private:
    enum class FlickState { None, Pending, Live };

    void ShowHandle(bool show, glm::vec2 at);

    FlickState flick_ = FlickState::None;
};

} // namespace game
