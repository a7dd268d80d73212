#pragma once

#include "engine/ui/UiComponent.h"
#include "engine/ui/Geometry.h"

#include <array>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <optional>

namespace engine::ui {

// Placement of an interface element inside its parent rectangle: anchors (fractions of the
// parent), pivot (fraction of itself), anchored position of the pivot relative to the anchor
// point, and size beyond the anchors' span. Units are canvas reference units (1920x1080).
// The object's own transform adds a local rotation about z and a local scale.
class RectTransform : public UiComponent {
public:
    UiRole uiRole() const override { return UiRole::Rect; }
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Edges relative to the anchors, as an alternative to anchored position and size.
    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void setOffsetMin(glm::vec2 value);
    void setOffsetMax(glm::vec2 value);
    // Anchors spanning the whole parent with no offsets.
    void stretchToParent();

    // Computed by the canvas's layout pass (or layoutNow), in this element's own space where
    // the pivot is the origin.
    const Rect& rect() const { return rect_; }
    // This element's space to canvas space (canvas units, origin at the canvas's lower left).
    const glm::mat3& localToCanvas() const { return localToCanvas_; }
    // Corners in canvas space: lower left, upper left, upper right, lower right.
    std::array<glm::vec2, 4> canvasCorners() const;
    // Canvas-space bounds of the corners.
    Rect canvasBounds() const;

    // Places this element inside a parent rectangle (given in the parent's own space) and
    // under the parent's canvas transform.
    void place(const Rect& parentRect, const glm::mat3& parentToCanvas);
    // Screen pixels (origin bottom-left) to this element's own space; nothing when the
    // element is not under a canvas or the map cannot be inverted.
    std::optional<glm::vec2> screenToLocal(glm::vec2 screenPixels) const;
    bool containsScreenPoint(glm::vec2 screenPixels) const;

    // The parent's RectTransform, when it has one.
    RectTransform* parentRect() const;
    // The anchored position as of the last placement, so code that moves the element
    // between layouts can tell how far it moved since.
    glm::vec2 placedAnchoredPosition() const { return placedAnchoredPosition_; }
    // Sets the rectangle of a canvas's root directly: its own space is canvas space.
    void placeAsRoot(const Rect& rect);

private:
    Rect rect_;
    glm::vec2 placedAnchoredPosition_{0.0f};
    glm::mat3 localToCanvas_{1.0f};
};

} // namespace engine::ui
