/*
 * Turns anchors, pivot, position and size into a rectangle and a matrix to canvas space, and maps
 * screen points back through that matrix. Placement has to run from the root down, because each
 * element needs its parent's rectangle and matrix. Corners, bounds and hit tests read the stored
 * result, so they show the last placement and not field changes made since.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

namespace engine::ui {

namespace {

// Local rotation about z and local scale from the object's transform, as a 2D map.
glm::mat3 rotationAndScale(const Transform& transform) {
    const glm::vec3 scale = transform.localScale();
    const glm::quat q = transform.localRotation();
    // The z turn of the rotation: where the x axis goes in the xy plane.
    const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    // Dropping z from the rotated axes makes a turn about x or y shorten the element: 60 degrees
    // about x halves its height.
    const glm::vec3 y = q * glm::vec3(0.0f, 1.0f, 0.0f);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(x.x * scale.x, x.y * scale.x, 0.0f);
    m[1] = glm::vec3(y.x * scale.y, y.y * scale.y, 0.0f);
    return m;
}

} // namespace

void RectTransform::setOffsetMin(glm::vec2 value) {
    // Moves one corner and keeps the opposite one. With width 100 and pivot 0.5, moving the left
    // edge from -50 to -30 gives width 80 and position 10, so the right edge stays at 50.
    const glm::vec2 delta = value - offsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta * (glm::vec2(1.0f) - pivot);
}

void RectTransform::setOffsetMax(glm::vec2 value) {
    const glm::vec2 delta = value - offsetMax();
    sizeDelta += delta;
    anchoredPosition += delta * pivot;
}

void RectTransform::stretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

void RectTransform::place(const Rect& parentRect, const glm::mat3& parentToCanvas) {
    const glm::vec2 span = (anchorMax - anchorMin) * parentRect.size;
    const glm::vec2 size = span + sizeDelta;
    const glm::vec2 anchorAt = parentRect.min + anchorMin * parentRect.size + span * pivot;
    const glm::vec2 pivotAt = anchorAt + anchoredPosition;
    // The pivot becomes the local origin, so rotation and scale act around it.
    rect_ = {-pivot * size, size};
    glm::mat3 local = rotationAndScale(transform());
    local[2] = glm::vec3(pivotAt, 1.0f);
    localToCanvas_ = parentToCanvas * local;
    placedAnchoredPosition_ = anchoredPosition;
}

void RectTransform::placeAsRoot(const Rect& rect) {
    rect_ = rect;
    localToCanvas_ = glm::mat3(1.0f);
    placedAnchoredPosition_ = anchoredPosition;
}

std::array<glm::vec2, 4> RectTransform::canvasCorners() const {
    const glm::vec2 lo = rect_.min;
    const glm::vec2 hi = rect_.max();
    return {applyAffine(localToCanvas_, lo), applyAffine(localToCanvas_, {lo.x, hi.y}), applyAffine(localToCanvas_, hi),
            applyAffine(localToCanvas_, {hi.x, lo.y})};
}

Rect RectTransform::canvasBounds() const {
    const auto corners = canvasCorners();
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    // Under rotation or negative scale any corner can be the extreme one, so all are compared.
    for (const auto& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::fromCorners(lo, hi);
}

std::optional<glm::vec2> RectTransform::screenToLocal(glm::vec2 screenPixels) const {
    const Canvas* canvas = object().getComponentInParent<Canvas>();
    if (!canvas) return std::nullopt;
    const glm::vec2 canvasPoint = canvas->rootCanvas().screenToCanvas(screenPixels);
    // A zero scale on either axis flattens the map, and it then has no inverse.
    if (std::abs(glm::determinant(localToCanvas_)) < 1e-12f) return std::nullopt;
    return applyAffine(glm::inverse(localToCanvas_), canvasPoint);
}

bool RectTransform::containsScreenPoint(glm::vec2 screenPixels) const {
    const auto local = screenToLocal(screenPixels);
    return local && rect_.contains(*local);
}

RectTransform* RectTransform::parentRect() const {
    const Object* parent = object().parent();
    return parent ? parent->getComponent<RectTransform>() : nullptr;
}

} // namespace engine::ui
