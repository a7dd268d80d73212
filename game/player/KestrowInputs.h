#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace game::Kestrow {

// The diver's input state: the on-screen controls, the keys and the gamepad write it, the
// swimming controller and the speargun read it.
class KestrowInputs final : public engine::Component {
public:
    glm::vec2 move{0.0f}; // x right, y forward
    glm::vec2 look{0.0f}; // x yaw, y pitch
    bool jump = false;
    bool sprint = false;
    bool fire = false; // the speargun takes it within the frame after it was set, or it lapses
    bool moveUp = false;
    bool moveDown = false;
    bool analogMovement = false;
    bool cursorLocked = true;
    bool cursorInputForLook = true;

    void MoveInput(glm::vec2 value) { move = value; }
    void LookInput(glm::vec2 value) { look = value; }
    void JumpInput(bool value) { jump = value; }
    void SprintInput(bool value) { sprint = value; }
    void MoveUpInput(bool value) { moveUp = value; }
    void MoveDownInput(bool value) { moveDown = value; }
    void FireInput(bool value);

    // From the device input actions.
    void OnMove(glm::vec2 value) { MoveInput(value); }
    void OnLook(glm::vec2 value) {
        if (cursorInputForLook) LookInput(value);
    }
    void OnJump(bool value) { JumpInput(value); }
    void OnSprint(bool value) { SprintInput(value); }

    void onApplicationFocus(bool /*focused*/) override { SetCursorState(cursorLocked); }
    void SetCursorState(bool locked);
    // A fire request nothing took lapses, so a press made with nothing locked never fires
    // by itself at a later lock.
    void lateUpdate() override;

private:
    std::uint64_t fireFrame_ = 0;
};

} // namespace game::Kestrow
