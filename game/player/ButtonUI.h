#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

namespace game::Kestrow {

// A plain hold button (rise, sink): true while pressed, false on release, nothing on a
// click. An interface button, so scripts can hold it by name.
class ButtonUI final : public engine::ui::Button {
public:
    engine::ui::UiEvent<bool> buttonStateOutputEvent;

protected:
    void handle(engine::ui::PointerEventKind kind, const engine::ui::PointerEvent& event) override;
};

} // namespace game::Kestrow
