/*
 * Turns pointer events into a held state and a click; only the click is passed on to the base
 * button, before the click event fires.
 */
#include "game/player/UIVirtualButton.h"

namespace game {

using engine::ui::PointerEventKind;

void UIVirtualButton::handle(PointerEventKind kind, const engine::ui::PointerEvent& event) {
    if (kind == PointerEventKind::Down) buttonStateOutputEvent.invoke(true);
    if (kind == PointerEventKind::Up) buttonStateOutputEvent.invoke(false);
    if (kind == PointerEventKind::Click) {
        Button::handle(kind, event);
        buttonClickOutputEvent.invoke();
    }
}

} // namespace game
