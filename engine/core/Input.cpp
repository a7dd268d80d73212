/*
 * Turns device events into key and touch state that is read once per frame. beginFrame clears what
 * lasts one frame, the set and touch calls then record new changes, and withholdFromGame blanks
 * those changes once the interface has used them. A lifted touch stays listed as Ended until the
 * next beginFrame, so the lift can be seen.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

void Input::beginFrame() {
    for (auto& key : keys_) {
        key.pressed = false;
        key.released = false;
    }
    // Must come before the loop below, which would turn Ended into Stationary and keep a lifted
    // touch listed.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& touch : touches_) {
        touch.phase = TouchPhase::Stationary;
        touch.began = false;
    }
    anyKeyBegan_ = false;
    pointerDelta_ = glm::vec2(0.0f);
}

void Input::withholdFromGame() {
    for (auto& key : keys_) {
        key.pressed = false;
        key.released = false;
    }
    for (auto& touch : touches_) {
        // Ended is left alone, because the next beginFrame finds lifted touches by that phase.
        if (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved) touch.phase = TouchPhase::Stationary;
        touch.began = false;
    }
    anyKeyBegan_ = false;
    pointerDelta_ = glm::vec2(0.0f);
}

void Input::setKey(Key key, bool down) {
    KeyState& k = keys_[static_cast<std::size_t>(key)];
    // Repeated down calls for a held key add no new press; down and up within one frame leave both
    // pressed and released set.
    if (down && !k.held) {
        k.pressed = true;
        anyKeyBegan_ = true;
    }
    if (!down && k.held) k.released = true;
    k.held = down;
}

Touch* Input::findTouch(int id) {
    const auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
    return it == touches_.end() ? nullptr : &*it;
}

void Input::touchDown(int id, glm::vec2 position) {
    // An id reused while its ended touch is still listed restarts that entry, so ids stay unique
    // for findTouch.
    if (Touch* existing = findTouch(id)) {
        *existing = {id, position, TouchPhase::Began, true, false};
    } else {
        touches_.push_back({id, position, TouchPhase::Began, true, false});
    }
}

void Input::markOverInterface(int id) {
    if (Touch* touch = findTouch(id)) touch->overInterface = true;
}

bool Input::touchBeganOffInterface() const {
    return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.began && !t.overInterface; });
}

bool Input::anyBegan() const { return anyKeyBegan_ || touchBeganOffInterface(); }

void Input::touchMove(int id, glm::vec2 position) {
    if (Touch* touch = findTouch(id)) {
        touch->position = position;
        if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
    }
}

void Input::touchUp(int id, glm::vec2 position) {
    if (Touch* touch = findTouch(id)) {
        touch->position = position;
        touch->phase = TouchPhase::Ended;
    }
}

} // namespace engine
