#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/PointerTarget.h"

#include <glm/vec4.hpp>

namespace engine::ui {

class Graphic;

// Tints of a control's graphic in each state; they multiply the graphic's own colour.
struct ColorBlock {
    glm::vec4 normal{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// A control the pointer can use: it follows hover and press and tints its target graphic.
// It is usable when its own flag and every canvas group above allow it.
class Selectable : public PointerTarget {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;
    ColorBlock colors;

    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    bool isHighlighted() const { return hovered_; }

    UiRole uiRole() const override { return UiRole::Control; }
    bool accepts(PointerEventKind kind) const override;
    void onPointer(PointerEventKind kind, const PointerEvent& event) override;
    void lateUpdate() override { applyTint(); }
    void onDisable() override;

protected:
    // What the control does with the events beyond the tint.
    virtual void handle(PointerEventKind /*kind*/, const PointerEvent& /*event*/) {}
    virtual bool wants(PointerEventKind /*kind*/) const { return false; }

private:
    void applyTint();
    bool pressed_ = false;
    bool hovered_ = false;
};

} // namespace engine::ui
