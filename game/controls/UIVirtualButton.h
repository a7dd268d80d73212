#pragma once

#include "engine/ui/PointerTarget.h"
#include "engine/ui/UiEvent.h"

namespace game {

// A hold button (rise, sink, fire): true while pressed, false on release, and a click.
class UIVirtualButton final : public engine::ui::PointerTarget {
public:
    engine::ui::UiEvent<bool> buttonStateOutputEvent;
    engine::ui::UiEvent<> buttonClickOutputEvent;

    bool accepts(engine::ui::PointerEventKind kind) const override;
    void onPointer(engine::ui::PointerEventKind kind, const engine::ui::PointerEvent& event) override;
};

} // namespace game
