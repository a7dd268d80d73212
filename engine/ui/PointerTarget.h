#pragma once

#include "engine/core/Event.h"
#include "engine/ui/UiComponent.h"

#include <glm/vec2.hpp>

namespace engine::ui {

enum class PointerEventKind { Down, Up, Click, BeginDrag, Drag, EndDrag, Enter, Exit };

struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};      // screen pixels, origin bottom-left
    glm::vec2 delta{0.0f};         // since the last event of this pointer
    glm::vec2 pressPosition{0.0f}; // where it went down
    Object* pressedObject = nullptr; // the object the raycast found at the press
};

// A component that takes pointer events. An event goes to the nearest object, from the one
// under the pointer up through its parents, with an enabled target that accepts that kind.
class PointerTarget : public UiComponent {
public:
    virtual bool accepts(PointerEventKind kind) const = 0;
    virtual void onPointer(PointerEventKind kind, const PointerEvent& event) = 0;
    // A surface standing for the game's own screen (a look zone): a touch going down on it
    // still counts as a touch of the game beneath.
    virtual bool leavesTouchToGame() const { return false; }
};

// Pointer events as multicast events, for behaviour that is wired up rather than derived.
// It takes only the kinds that have handlers, so the rest pass on to its parents.
class PointerListener : public PointerTarget {
public:
    Event<const PointerEvent&> down, up, click, beginDrag, drag, endDrag, enter, exit;

    bool accepts(PointerEventKind kind) const override { return eventFor(kind).handlerCount() > 0; }
    void onPointer(PointerEventKind kind, const PointerEvent& event) override { eventFor(kind).raise(event); }

private:
    const Event<const PointerEvent&>& eventFor(PointerEventKind kind) const;
};

} // namespace engine::ui
