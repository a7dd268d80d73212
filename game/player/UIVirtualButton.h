#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

namespace game {

// A hold button (rise, sink, fire): true while pressed, false on release, and a click. A
// button of the interface, so scripts can hold it by name.
class UIVirtualButton final : public engine::ui::Button {
public:
    engine::ui::UiEvent<bool> buttonStateOutputEvent;
    engine::ui::UiEvent<> buttonClickOutputEvent;

protected:
    void handle(engine::ui::PointerEventKind kind, const engine::ui::PointerEvent& event) override;
};

} // namespace game
