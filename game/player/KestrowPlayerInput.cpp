/*
 * Device state is polled once per update and passed to the KestrowInputs found on the same object
 * in awake; without one, update does nothing. Move, look, up and down are sent when they change,
 * fire only on the press.
 */
#include "game/player/KestrowPlayerInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "game/player/KestrowInputs.h"

#include <algorithm>

namespace game::Kestrow {

namespace {
constexpr int kMouseTouchId = 0;

glm::vec2 KeyMove(const engine::Input& input) {
    using engine::Key;
    const auto axis = [&](Key plus, Key minus) {
        return (input.held(plus) ? 1.0f : 0.0f) - (input.held(minus) ? 1.0f : 0.0f);
    };
    return {axis(Key::MoveRight, Key::MoveLeft), axis(Key::MoveForward, Key::MoveBackward)};
}

bool MouseHeld(const engine::Input& input) {
    return std::ranges::any_of(input.touches(), [](const engine::Touch& t) {
        return t.id == kMouseTouchId && t.phase != engine::TouchPhase::Ended && !t.overInterface;
    });
}
} // namespace

void KestrowPlayerInput::awake() { inputs_ = object().getComponent<KestrowInputs>(); }

void KestrowPlayerInput::update() {
    KestrowInputs* inputs = inputs_.get();
    if (!inputs) return;
    const engine::Input& input = engine::Engine::current().input();
    const glm::vec2 keys = KeyMove(input);
    // Keys replace the stick instead of adding to it; opposite keys cancel to zero, which lets the
    // stick through.
    const glm::vec2 move = keys != glm::vec2(0.0f) ? keys : input.axis(engine::Axis::Move);
    // Compared with the last device value, not with inputs->move, so letting go sends one zero and
    // then leaves the field alone.
    if (move != lastMove_) inputs->OnMove(move);
    lastMove_ = move;

    // Dragging the mouse in its own scheme (or moving a locked pointer) looks; up on screen
    // looks up.
    glm::vec2 look = input.axis(engine::Axis::Look) * stickLookScale;
    // Stick and pointer add up: a stick at 0.5 gives 75, a 3-pixel drag adds 18, making 93.
    if (input.pointerLocked() || (!neverAutoSwitchControlSchemes && MouseHeld(input))) look += input.pointerDelta() * pointerLookScale;
    look.y = -look.y;
    if (look != lastLook_) inputs->OnLook(look);
    lastLook_ = look;

    const bool up = input.held(engine::Key::Up);
    const bool down = input.held(engine::Key::Down);
    if (up != lastUp_) inputs->MoveUpInput(up);
    if (down != lastDown_) inputs->MoveDownInput(down);
    lastUp_ = up;
    lastDown_ = down;
    // No release is sent, since KestrowInputs clears an untaken request itself.
    if (input.pressed(engine::Key::Fire)) inputs->FireInput(true);
}

} // namespace game::Kestrow
