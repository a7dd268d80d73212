/*
 * Turns pointer down into true and pointer up into false on the output event, and ignores other
 * kinds.
 */
#include "game/player/ButtonUI.h"

namespace game::Kestrow {

using engine::ui::PointerEventKind;

void ButtonUI::handle(PointerEventKind kind, const engine::ui::PointerEvent& /*event*/) {
    if (kind == PointerEventKind::Down) buttonStateOutputEvent.invoke(true);
    if (kind == PointerEventKind::Up) buttonStateOutputEvent.invoke(false);
}

} // namespace game::Kestrow
