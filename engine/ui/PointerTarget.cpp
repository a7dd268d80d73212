/*
 * Maps a pointer event kind to the listener's event, so that accepting and raising both look at
 * the same handlers.
 */
#include "engine/ui/PointerTarget.h"

namespace engine::ui {

const Event<const PointerEvent&>& PointerListener::eventFor(PointerEventKind kind) const {
    switch (kind) {
    case PointerEventKind::Down: return down;
    case PointerEventKind::Up: return up;
    case PointerEventKind::Click: return click;
    case PointerEventKind::BeginDrag: return beginDrag;
    case PointerEventKind::Drag: return drag;
    case PointerEventKind::EndDrag: return endDrag;
    case PointerEventKind::Enter: return enter;
    // Leaves the switch so that every path returns a reference.
    case PointerEventKind::Exit: break;
    }
    return exit;
}

} // namespace engine::ui
