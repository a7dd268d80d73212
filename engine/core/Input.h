#pragma once

#include <array>
#include <cstddef>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

// Keys and key-like actions the game reads. Backends map their devices onto these: on a
// desktop WASD or the arrows move, Space fires, E rises (Up), Q sinks (Down), Escape is
// Back, V swaps cameras; a gamepad maps the same actions.
enum class Key { Back, Fire, Up, Down, MoveForward, MoveBackward, MoveLeft, MoveRight, SwapCamera, Count };

// Analog sticks in [-1, 1] a component (x right, y forward/up): a gamepad's left stick
// moves, its right stick looks.
enum class Axis { Move, Look, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id;
    glm::vec2 position; // window pixels, origin bottom-left
    TouchPhase phase;
    // Went down this frame, even when it also lifted within the frame (a quick click).
    bool began = false;
    // Went down on the interface, which takes it: the game beneath ignores it.
    bool overInterface = false;
};

// One frame's input state, filled by the platform backend (or the automation runner)
// before the frame runs.
class Input {
public:
    // Called at the start of each frame: presses and releases last one frame.
    void beginFrame();

    void setKey(Key key, bool down);
    bool held(Key key) const { return state(key).held; }
    bool pressed(Key key) const { return state(key).pressed; }
    bool released(Key key) const { return state(key).released; }

    void setAxis(Axis axis, glm::vec2 value) { axes_[static_cast<std::size_t>(axis)] = value; }
    glm::vec2 axis(Axis axis) const { return axes_[static_cast<std::size_t>(axis)]; }

    // Pointer movement this frame in pixels (y up), locked or not; a locked pointer is hidden
    // and held in the window, so only this movement is seen (the game locks it for looking).
    void addPointerDelta(glm::vec2 delta) { pointerDelta_ += delta; }
    glm::vec2 pointerDelta() const { return pointerDelta_; }
    void setPointerLocked(bool locked) { pointerLocked_ = locked; }
    bool pointerLocked() const { return pointerLocked_; }

    void touchDown(int id, glm::vec2 position);
    void touchMove(int id, glm::vec2 position);
    void touchUp(int id, glm::vec2 position);
    const std::vector<Touch>& touches() const { return touches_; }
    // The interface took this touch when it went down (set by the interface's event pass).
    void markOverInterface(int id);

    // Any key began this frame, or a touch that went down off the interface.
    bool anyBegan() const;
    // A touch went down this frame off the interface.
    bool touchBeganOffInterface() const;

    // What began or moved this frame goes no further than the interface, which has taken
    // its pointer events already: presses, releases, new touches and pointer movement read as
    // none. Held keys and touches stay held.
    void withholdFromGame();

private:
    struct KeyState {
        bool held = false;
        bool pressed = false;
        bool released = false;
    };
    const KeyState& state(Key key) const { return keys_[static_cast<std::size_t>(key)]; }
    Touch* findTouch(int id);

    std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
    std::array<glm::vec2, static_cast<std::size_t>(Axis::Count)> axes_{};
    std::vector<Touch> touches_;
    glm::vec2 pointerDelta_{0.0f};
    bool pointerLocked_ = false;
    bool anyKeyBegan_ = false;
};

} // namespace engine
