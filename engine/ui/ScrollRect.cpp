/*
 * Turns drags into moves of the content's anchoredPosition and, between drags, lets the content
 * glide or spring back. onPointer records where the pointer and the content started and places the
 * content from those on a Drag; lateUpdate measures the speed while dragging_ is set and spends it
 * afterwards. Both steer by outOfBounds, which compares the content's box with the viewport in the
 * viewport's own space, and both write through moveContent.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>

namespace engine::ui {

namespace {

// In units per second. Exponential slowing does not come to rest by itself, so slower glides are
// cut to a stop.
constexpr float kStopSpeed = 1.0f;

// Critically damped spring towards `target`, as game cameras use.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x): with smoothTime 0.1 and dt 1/60, x is 0.333 and decay 0.717. It stays
    // below 1 for a positive step, which keeps long frames stable.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Do not overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

} // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return object().getComponent<RectTransform>();
}

Rect ScrollRect::contentInView() const {
    const RectTransform* c = content.get();
    const RectTransform* v = view();
    const glm::mat3 toView = glm::inverse(v->localToCanvas()) * c->localToCanvas();
    glm::vec2 lo = applyAffine(toView, c->rect().min);
    glm::vec2 hi = lo;
    // The box is taken from all four corners because a turned content's min and max corners alone
    // would not bound it.
    for (const glm::vec2 corner : {glm::vec2(c->rect().min.x, c->rect().max().y), c->rect().max(), glm::vec2(c->rect().max().x, c->rect().min.y)}) {
        const glm::vec2 p = applyAffine(toView, corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The content may have moved since the last layout.
    const glm::vec2 moved = c->anchoredPosition - c->placedAnchoredPosition();
    return Rect::fromCorners(lo + moved, hi + moved);
}

glm::vec2 ScrollRect::outOfBounds() const {
    if (!content || !view()) return {};
    const Rect c = contentInView();
    const Rect& v = view()->rect();
    glm::vec2 offset{0.0f};
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        if (c.size[axis] <= v.size[axis]) {
            // Short content rests at the top (y) or left (x).
            offset[axis] = axis == 0 ? v.min.x - c.min.x : v.max().y - c.max().y;
        } else if (c.min[axis] > v.min[axis]) {
            // Example: view y from 0 to 100 and content from 20 to 320 gives -20, which closes the
            // gap at the bottom.
            offset[axis] = v.min[axis] - c.min[axis];
        } else if (c.max()[axis] < v.max()[axis]) {
            offset[axis] = v.max()[axis] - c.max()[axis];
        }
    }
    return offset;
}

float ScrollRect::rubber(float overStretch, float viewSize) const {
    if (viewSize <= 0.0f) return 0.0f;
    // Rises towards viewSize as the pull grows and keeps the pull's sign: with a view of 100, a
    // pull of 20 shows as 9.9 and one of 100 as 35.5.
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

void ScrollRect::moveContent(glm::vec2 position) {
    RectTransform* c = content.get();
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    c->anchoredPosition = position;
}

bool ScrollRect::accepts(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag || kind == PointerEventKind::EndDrag;
}

void ScrollRect::onPointer(PointerEventKind kind, const PointerEvent& event) {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v) return;
    const auto local = v->screenToLocal(event.position);
    switch (kind) {
    case PointerEventKind::Down: velocity_ = {}; break;
    case PointerEventKind::BeginDrag: {
        // From where the finger went down, so the content keeps under it past the threshold.
        const auto pressed = v->screenToLocal(event.pressPosition);
        if (!pressed) return;
        dragging_ = true;
        velocity_ = {};
        pointerStart_ = *pressed;
        contentStart_ = c->anchoredPosition;
        break;
    }
    case PointerEventKind::Drag: {
        if (!dragging_ || !local) return;
        // Placed from the drag's start rather than the last event, so the clamped or stretched
        // result does not feed into the next step.
        moveContent(contentStart_ + (*local - pointerStart_));
        const glm::vec2 offset = outOfBounds();
        if (movementType == MovementType::Clamped) moveContent(c->anchoredPosition + offset);
        if (movementType == MovementType::Elastic) {
            glm::vec2 p = c->anchoredPosition;
            for (int axis = 0; axis < 2; ++axis) {
                // The offset alone would bring the content fully back; taking off the rubber part
                // leaves that much showing. At -20 in a view of 100 the move is -20 + 9.9, so 9.9
                // stays out.
                if (offset[axis] != 0.0f) p[axis] += offset[axis] - rubber(offset[axis], v->rect().size[axis]);
            }
            moveContent(p);
        }
        break;
    }
    case PointerEventKind::EndDrag: dragging_ = false; break;
    default: break;
    }
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content.get();
    if (!c || !view()) return;
    const float dt = engine().clock().unscaledDeltaTime();
    if (dt <= 0.0f) return;
    if (dragging_) {
        if (inertia) {
            const glm::vec2 frameVelocity = (c->anchoredPosition - previousPosition_) / dt;
            // Blending evens out jumpy pointer steps: at 60 frames a second a frame takes a sixth
            // of the new speed. The cap of 1 stops a long frame from overshooting it.
            velocity_ = glm::mix(velocity_, frameVelocity, std::min(1.0f, dt * 10.0f));
        }
        previousPosition_ = c->anchoredPosition;
        return;
    }
    const glm::vec2 offset = outOfBounds();
    glm::vec2 p = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
            p[axis] = smoothDamp(p[axis], p[axis] + offset[axis], velocity_[axis], elasticity, dt);
        } else if (inertia) {
            // Raising to dt makes the slowing independent of frame rate: at 0.135, 1000 units a
            // second falls to about 367 after half a second.
            velocity_[axis] *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_[axis]) < kStopSpeed) velocity_[axis] = 0.0f;
            p[axis] += velocity_[axis] * dt;
        } else {
            velocity_[axis] = 0.0f;
        }
    }
    moveContent(p);
    if (movementType == MovementType::Clamped) moveContent(c->anchoredPosition + outOfBounds());
    previousPosition_ = c->anchoredPosition;
}

} // namespace engine::ui
