/*
 * Passes the values of on-screen controls to the KestrowInputs behind the handle, and drops them
 * when that is gone. Move, look, up and down go through on every call, while fire is limited in
 * rate.
 */
#include "game/controls/UICanvasControllerInput.h"

#include "engine/core/Engine.h"
#include "game/player/KestrowInputs.h"

namespace game::Kestrow {

void UICanvasControllerInput::VirtualMoveInput(glm::vec2 value) {
    if (KestrowInputs* inputs = kestrowInputs.get()) inputs->MoveInput(value);
}

void UICanvasControllerInput::VirtualLookInput(glm::vec2 value) {
    if (KestrowInputs* inputs = kestrowInputs.get()) inputs->LookInput(value);
}

void UICanvasControllerInput::VirtualMoveUpInput(bool value) {
    if (KestrowInputs* inputs = kestrowInputs.get()) inputs->MoveUpInput(value);
}

void UICanvasControllerInput::VirtualMoveDownInput(bool value) {
    if (KestrowInputs* inputs = kestrowInputs.get()) inputs->MoveDownInput(value);
}

void UICanvasControllerInput::VirtualFireInput(bool value) {
    const double now = engine::Engine::current().clock().time();
    // The clock must be past timer, so after an accepted call others are ignored for
    // kFireRepeatSeconds.
    if (now <= timer) return;
    timer = now + kFireRepeatSeconds;
    if (KestrowInputs* inputs = kestrowInputs.get()) inputs->FireInput(value);
}

} // namespace game::Kestrow
