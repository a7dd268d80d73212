#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// Raises onClick when pressed and released over it while interactable.
class Button : public Selectable {
public:
    UiEvent<> onClick;

protected:
    bool wants(PointerEventKind kind) const override { return kind == PointerEventKind::Click; }
    void handle(PointerEventKind kind, const PointerEvent& /*event*/) override {
        if (kind == PointerEventKind::Click) onClick.invoke();
    }
};

} // namespace engine::ui
