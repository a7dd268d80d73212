/*
 * Keeps the value, the check graphic and the listeners in step: the check is updated before
 * listeners run, and setting the current value does nothing.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::setIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    showCheck();
    if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::handle(PointerEventKind kind, const PointerEvent& /*event*/) {
    if (kind == PointerEventKind::Click) setIsOn(!isOn_);
}

void Toggle::showCheck() {
    if (Graphic* check = checkGraphic.get()) check->setEnabled(isOn_);
}

} // namespace engine::ui
