/*
 * Turns a frame's touches into down, move and up calls, and those into events for PointerTarget
 * components on or above the hit object. process and automation share these three calls and
 * pointers_, which holds one entry per pointer that is down; a move or lift of an unknown id does
 * nothing. The press fixes the targets of Down, Up and Click, while hover is worked out again at
 * each move. Handlers run inside these calls and may change pointers_, so the order of storing,
 * erasing and sending matters.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/UiModule.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <set>

namespace engine::ui {

// A disabled target, or one that refuses the kind, does not block the search: later components and
// then the parents are still asked. A null object gives null.
PointerTarget* findPointerTarget(Object* object, PointerEventKind kind) {
    for (Object* o = object; o; o = o->parent()) {
        for (const auto& component : o->components()) {
            auto* target = dynamic_cast<PointerTarget*>(component.get());
            if (target && target->isActiveAndEnabled() && target->accepts(kind)) return target;
        }
    }
    return nullptr;
}

void EventSystem::process(Input& input) {
    std::set<int> present;
    for (const Touch& touch : input.touches()) {
        present.insert(touch.id);
        // A press and release within one frame is still a click: it goes down first.
        if (touch.began) {
            pointerDown(touch.id, touch.position);
            // Asked between down and up, because pointerUp erases the entry and a touch ending in
            // the same frame would then test false.
            if (isPointerOverInterface(touch.id)) input.markOverInterface(touch.id);
        }
        switch (touch.phase) {
        case TouchPhase::Moved: pointerMove(touch.id, touch.position); break;
        case TouchPhase::Ended: pointerUp(touch.id, touch.position); break;
        case TouchPhase::Began:
        case TouchPhase::Stationary: break;
        }
    }
    // A touch that vanished without ending (input reset) lifts where it was last seen.
    // Negative ids are automation's own pointers and are not touches.
    std::vector<int> lost;
    // Ids are gathered first because pointerUp erases from the map this loop walks.
    for (const auto& [id, pointer] : pointers_) {
        if (id >= 0 && !present.count(id)) lost.push_back(id);
    }
    for (const int id : lost) pointerUp(id, pointers_[id].position);
}

// When no touch changes phase, the tracked touches still present are counted against all tracked
// ones. With ids 0 and 1 down and only 0 reported, 1 differs from 2, so process must run to lift
// id 1.
bool EventSystem::hasWork(const Input& input) const {
    std::size_t followed = 0;
    for (const Touch& touch : input.touches()) {
        if (touch.phase != TouchPhase::Stationary) return true;
        followed += pointers_.count(touch.id);
    }
    const auto touchPointers = static_cast<std::size_t>(
        std::count_if(pointers_.begin(), pointers_.end(), [](const auto& entry) { return entry.first >= 0; }));
    return followed != touchPointers;
}

Object* EventSystem::hitObject(glm::vec2 screenPixels) const {
    const std::vector<RaycastHit> hits = ui_.raycastAll(screenPixels);
    return hits.empty() ? nullptr : hits.front().object;
}

PointerEvent EventSystem::eventOf(int id, const Pointer& pointer, glm::vec2 delta) const {
    return {id, pointer.position, delta, pointer.pressPosition, pointer.pressedObject.get()};
}

void EventSystem::send(const Handle<PointerTarget>& target, PointerEventKind kind, const PointerEvent& event) {
    if (PointerTarget* t = target.get(); t && t->isActiveAndEnabled()) t->onPointer(kind, event);
}

// Hover covers the whole parent chain, so moving from a button onto its bare panel sends Exit to
// the button alone and the panel stays hovered. Accepting either Enter or Exit is enough to be
// sent both.
void EventSystem::updateHover(Pointer& pointer, Object* hit, const PointerEvent& event) {
    std::vector<Handle<PointerTarget>> now;
    for (Object* o = hit; o; o = o->parent()) {
        for (const auto& component : o->components()) {
            auto* target = dynamic_cast<PointerTarget*>(component.get());
            if (target && target->isActiveAndEnabled() && (target->accepts(PointerEventKind::Enter) || target->accepts(PointerEventKind::Exit))) {
                now.emplace_back(target);
            }
        }
    }
    const std::vector<Handle<PointerTarget>> before = std::exchange(pointer.hovered, now);
    for (const auto& old : before) {
        if (std::find(now.begin(), now.end(), old) == now.end()) send(old, PointerEventKind::Exit, event);
    }
    for (const auto& fresh : now) {
        if (std::find(before.begin(), before.end(), fresh) == before.end()) send(fresh, PointerEventKind::Enter, event);
    }
}

void EventSystem::pointerDown(int id, glm::vec2 screenPixels) {
    // A second press of a held id first closes the old one, so its targets still get Up and Exit.
    if (pointers_.count(id)) pointerUp(id, pointers_[id].position);
    Pointer pointer;
    pointer.position = pointer.pressPosition = screenPixels;
    Object* hit = hitObject(screenPixels);
    pointer.pressedObject = hit;
    pointer.pressTarget = findPointerTarget(hit, PointerEventKind::Down);
    // A hit without a Down target still counts as interface.
    pointer.overInterface = hit != nullptr && !(pointer.pressTarget && pointer.pressTarget->leavesTouchToGame());
    pointer.clickTarget = findPointerTarget(hit, PointerEventKind::Click);
    const PointerEvent event = eventOf(id, pointer, {});
    updateHover(pointer, hit, event);
    // Stored before Down is sent, so a handler that queries or lifts this id finds it.
    pointers_[id] = pointer;
    send(pointer.pressTarget, PointerEventKind::Down, event);
}

void EventSystem::pointerMove(int id, glm::vec2 screenPixels) {
    const auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& pointer = it->second;
    const glm::vec2 delta = screenPixels - pointer.position;
    pointer.position = screenPixels;
    const PointerEvent event = eventOf(id, pointer, delta);
    updateHover(pointer, hitObject(screenPixels), event);
    // Measured from the press, not the last move: (100, 100) to (106, 108) is exactly 10 pixels
    // and starts a drag. The target is sought from the pressed object, wherever the pointer is
    // now; without one, a click stays possible.
    if (!pointer.dragging && glm::distance(screenPixels, pointer.pressPosition) >= kDragThreshold) {
        PointerTarget* target = findPointerTarget(pointer.pressedObject.get(), PointerEventKind::BeginDrag);
        if (!target) target = findPointerTarget(pointer.pressedObject.get(), PointerEventKind::Drag);
        if (target) {
            pointer.dragTarget = target;
            pointer.dragging = true;
            send(pointer.dragTarget, PointerEventKind::BeginDrag, event);
        }
    }
    // The handlers above may have lifted this pointer.
    const auto again = pointers_.find(id);
    if (again != pointers_.end() && again->second.dragging) send(again->second.dragTarget, PointerEventKind::Drag, event);
}

void EventSystem::pointerUp(int id, glm::vec2 screenPixels) {
    const auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer pointer = it->second;
    // Erased before any event goes out, so a handler lifting the same id again returns at once;
    // the sends below use the copy.
    pointers_.erase(it);
    const glm::vec2 delta = screenPixels - pointer.position;
    pointer.position = screenPixels;
    const PointerEvent event = eventOf(id, pointer, delta);
    send(pointer.pressTarget, PointerEventKind::Up, event);
    // The release must resolve to the same target as the press: sliding off a button and letting
    // go sends Up but no Click.
    if (!pointer.dragging && pointer.clickTarget &&
        findPointerTarget(hitObject(screenPixels), PointerEventKind::Click) == pointer.clickTarget.get()) {
        send(pointer.clickTarget, PointerEventKind::Click, event);
    }
    if (pointer.dragging) send(pointer.dragTarget, PointerEventKind::EndDrag, event);
    for (const auto& hovered : pointer.hovered) send(hovered, PointerEventKind::Exit, event);
}

std::optional<glm::vec2> EventSystem::pointerPosition(int id) const {
    const auto it = pointers_.find(id);
    if (it == pointers_.end()) return std::nullopt;
    return it->second.position;
}

bool EventSystem::isPointerOverInterface(int id) const {
    const auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.overInterface;
}

} // namespace engine::ui
