#pragma once

#include "engine/ui/UiComponent.h"
#include "engine/ui/DrawList.h"

#include <glm/vec4.hpp>

namespace engine::ui {

class RectTransform;

// What a graphic needs to draw itself this frame.
struct DrawContext {
    DrawListBuilder& out;
    glm::vec4 tint;      // colour multiplier from canvas groups (alpha) and control states
    float pixelsPerUnit; // screen pixels per canvas unit, for crisp text
};

// Anything drawn on a canvas: a colour, and whether the interface raycast hits it.
// It draws within its object's RectTransform.
class Graphic : public UiComponent {
public:
    UiRole uiRole() const override { return UiRole::Graphic; }
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
    // Set by the control that owns this graphic (normal, highlighted, pressed, disabled).
    glm::vec4 stateTint{1.0f, 1.0f, 1.0f, 1.0f};

    virtual void draw(const RectTransform& rect, DrawContext& context) = 0;
    virtual UiTexture texture() const { return UiTexture::Sprites; }
    // Size the content would like (a picture's pixels, a text's extent); nothing when none.
    virtual bool preferredSize(glm::vec2& /*out*/, float /*widthLimit*/) { return false; }
};

} // namespace engine::ui
