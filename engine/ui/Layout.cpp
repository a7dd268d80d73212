/*
 * Decides which objects a layout counts and what size each would like, taking the first answer
 * from an enabled group, a graphic or the rectangle, then applying LayoutElement overrides.
 */
#include "engine/ui/Layout.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool takesPartInLayout(const Object& object) {
    if (!object.activeSelf() || !object.getComponent<RectTransform>()) return false;
    const LayoutElement* element = object.getComponent<LayoutElement>();
    // A disabled LayoutElement cannot exclude its object.
    return !(element && element->enabled() && element->ignoreLayout);
}

glm::vec2 preferredSizeOf(const Object& object, float widthLimit) {
    glm::vec2 size{0.0f};
    bool measured = false;
    if (const LayoutGroup* group = object.getComponent<LayoutGroup>(); group && group->enabled()) {
        size = group->preferredSize();
        measured = true;
    }
    for (Graphic* graphic : object.getComponents<Graphic>()) {
        if (measured) break;
        measured = graphic->enabled() && graphic->preferredSize(size, widthLimit);
    }
    if (!measured) {
        if (const RectTransform* rect = object.getComponent<RectTransform>()) {
            // With anchors apart, sizeDelta alone is not the size, so the current rectangle is
            // used.
            size = rect->anchorMin == rect->anchorMax ? rect->sizeDelta : rect->rect().size;
        }
    }
    if (const LayoutElement* element = object.getComponent<LayoutElement>(); element && element->enabled()) {
        // Each axis is overridden alone, and a negative value means unset: (120, 40) with width
        // 200 and height -1 becomes (200, 40).
        if (element->preferredWidth >= 0.0f) size.x = element->preferredWidth;
        if (element->preferredHeight >= 0.0f) size.y = element->preferredHeight;
    }
    return size;
}

} // namespace engine::ui
