/*
 * Tracks hover and press from pointer events and turns them into a tint on the target graphic.
 * onPointer keeps the flags up to date even while the control is not interactable, and passes the
 * event to handle only when it is. lateUpdate applies the tint again, so changes in the flags or
 * in the groups above show without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool Selectable::isInteractable() const {
    if (!interactable) return false;
    for (const Object* o = &object(); o; o = o->parent()) {
        const CanvasGroup* group = o->getComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        if (!group->interactable) return false;
        // Tested after the group's own flag, so ignoring parents does not lift this group's block.
        // A disabled group is skipped whole, this setting included.
        if (group->ignoreParentGroups) break;
    }
    return true;
}

bool Selectable::accepts(PointerEventKind kind) const {
    switch (kind) {
    case PointerEventKind::Down:
    case PointerEventKind::Up:
    case PointerEventKind::Enter:
    case PointerEventKind::Exit: return true;
    default: return wants(kind);
    }
}

void Selectable::onPointer(PointerEventKind kind, const PointerEvent& event) {
    switch (kind) {
    case PointerEventKind::Down: pressed_ = true; break;
    case PointerEventKind::Up: pressed_ = false; break;
    case PointerEventKind::Enter: hovered_ = true; break;
    case PointerEventKind::Exit: hovered_ = false; break;
    default: break;
    }
    if (isInteractable()) handle(kind, event);
    applyTint();
}

void Selectable::onDisable() {
    pressed_ = hovered_ = false;
    applyTint();
}

void Selectable::applyTint() {
    Graphic* graphic = targetGraphic.get();
    if (!graphic) return;
    if (!isInteractable()) {
        graphic->stateTint = colors.disabled;
    } else if (pressed_) {
        graphic->stateTint = colors.pressed;
    } else if (hovered_) {
        graphic->stateTint = colors.highlighted;
    } else {
        graphic->stateTint = colors.normal;
    }
}

} // namespace engine::ui
