#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/PointerTarget.h"

#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <vector>

namespace engine {
class Input;
class Object;
} // namespace engine

namespace engine::ui {

class UiModule;

// Turns touches (the mouse arrives as a touch) into pointer events on the interface: the
// topmost raycast target under a pointer receives them, and the press, drag and hover of
// each pointer are followed until it lifts. A drag that begins cancels the click.
class EventSystem {
public:
    static constexpr float kDragThreshold = 10.0f; // pixels

    explicit EventSystem(UiModule& ui) : ui_(ui) {}

    // Reads the frame's touches and marks those the interface takes.
    void process(Input& input);

    // Direct pointer actions, used by automation (the same path as a touch).
    void pointerDown(int id, glm::vec2 screenPixels);
    void pointerMove(int id, glm::vec2 screenPixels);
    void pointerUp(int id, glm::vec2 screenPixels);

    // Whether the pointer went down on the interface (so the game's own touch handling
    // beneath should ignore it).
    bool isPointerOverInterface(int id) const;
    bool isPressed(int id) const { return pointers_.count(id) > 0; }
    // Whether the frame's touches bring anything new: a touch that began, moved or ended,
    // or one of ours that vanished. A finger held still needs no fresh raycast.
    bool hasWork(const Input& input) const;
    std::optional<glm::vec2> pointerPosition(int id) const;

private:
    struct Pointer {
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        Handle<Object> pressedObject;
        Handle<PointerTarget> pressTarget;
        Handle<PointerTarget> clickTarget;
        Handle<PointerTarget> dragTarget;
        std::vector<Handle<PointerTarget>> hovered;
        bool dragging = false;
        bool overInterface = false;
    };

    Object* hitObject(glm::vec2 screenPixels) const;
    void updateHover(Pointer& pointer, Object* hit, const PointerEvent& event);
    void send(const Handle<PointerTarget>& target, PointerEventKind kind, const PointerEvent& event);
    PointerEvent eventOf(int id, const Pointer& pointer, glm::vec2 delta) const;

    UiModule& ui_;
    std::map<int, Pointer> pointers_;
};

// The nearest target accepting `kind`, from `object` up through its parents.
PointerTarget* findPointerTarget(Object* object, PointerEventKind kind);

} // namespace engine::ui
