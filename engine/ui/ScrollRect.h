#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/PointerTarget.h"

#include <glm/vec2.hpp>

namespace engine::ui {

class RectTransform;

// Scrolls a content rectangle inside a viewport by dragging, with inertia after the drag
// and edges that either hold (clamped) or give and spring back (elastic). Put a RectMask on
// the viewport to clip the content. Content smaller than the viewport rests at its top left.
class ScrollRect : public PointerTarget {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport; // this element's own rectangle when empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f; // share of the speed left after one second

    glm::vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    // How far the content must move to be back in bounds (zero when it is), in canvas units.
    glm::vec2 outOfBounds() const;

    bool accepts(PointerEventKind kind) const override;
    void onPointer(PointerEventKind kind, const PointerEvent& event) override;
    void lateUpdate() override;

private:
    RectTransform* view() const;
    Rect contentInView() const;
    void moveContent(glm::vec2 position);
    float rubber(float overStretch, float viewSize) const;

    bool dragging_ = false;
    glm::vec2 velocity_{0.0f};
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previousPosition_{0.0f};
};

} // namespace engine::ui
