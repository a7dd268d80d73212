/*
 * Turns pointer presses into two outputs: buttonStateOutputEvent carries true on Down and false on
 * Up, while buttonClickOutputEvent fires without a value on Click; accepts refuses other kinds.
 */
#include "game/controls/UIVirtualButton.h"

namespace game {

using engine::ui::PointerEventKind;

bool UIVirtualButton::accepts(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up || kind == PointerEventKind::Click;
}

void UIVirtualButton::onPointer(PointerEventKind kind, const engine::ui::PointerEvent& /*event*/) {
    if (kind == PointerEventKind::Down) buttonStateOutputEvent.invoke(true);
    if (kind == PointerEventKind::Up) buttonStateOutputEvent.invoke(false);
    if (kind == PointerEventKind::Click) buttonClickOutputEvent.invoke();
}

} // namespace game
