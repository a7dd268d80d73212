#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// An on/off switch: a click flips it; its check graphic shows while it is on.
class Toggle : public Selectable {
public:
    Handle<Graphic> checkGraphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes, unless told not to.
    void setIsOn(bool on, bool notify = true);

    void start() override { showCheck(); }

protected:
    bool wants(PointerEventKind kind) const override { return kind == PointerEventKind::Click; }
    void handle(PointerEventKind kind, const PointerEvent& event) override;

private:
    void showCheck();
    bool isOn_ = false;
};

} // namespace engine::ui
