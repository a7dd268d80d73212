/*
 * Keeps the list of item objects inside the diver's trigger and points the controller's
 * equipTrigger at the nearest container or rival. Entering and leaving change the list and, for
 * targets, renew the choice at once. While a target is held, update also checks at intervals,
 * because distances change and objects can be destroyed in between. Init has to run first: until
 * then the trigger callbacks and update do nothing.
 */
#include "game/player/PlayerTrigger.h"

#include "engine/core/Engine.h"
#include "game/equipment/Equipment.h"
#include "game/equipment/EquipmentData.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/player/PlayerController.h"

#include <algorithm>

namespace game {

namespace {

// Searches up the hierarchy, so a collider on a child object still finds its item. Null when there
// is no link or the item no longer exists.
std::shared_ptr<EquipmentPassport1> ItemOf(const engine::Object& object) {
    const auto* link = object.getComponentInParent<Equipment>();
    return link ? link->equipment.lock() : nullptr;
}

// Containers and rival divers are what the diver can interact with.
bool IsTarget(const EquipmentPassport1& item) {
    return EquipmentData::IsIn(EquipmentCategory::Containers, item.equipmentType) ||
           EquipmentData::IsIn(EquipmentCategory::NPC, item.equipmentType);
}

} // namespace

void PlayerTrigger::Init(PlayerController* playerController) {
    _playerController = playerController;
    // The list starts empty, so objects noted before an earlier Init cannot be chosen.
    triggerObj.clear();
    isInit = true;
}

void PlayerTrigger::onTriggerEnter(engine::Object& other) {
    if (!isInit) return;
    // Raised for every object, before any filtering; onContainerTrigger below is raised only for
    // what is added to the list.
    onTriggerEntered.raise(other);
    const auto item = ItemOf(other);
    if (!item) return;
    // A repeated enter must not add a second entry, since an exit removes just one.
    const bool inside = std::ranges::any_of(triggerObj, [&](const auto& o) { return o.get() == &other; });
    if (inside) return;
    // A live thing (a fish, say) counts only when it is a container or a rival; what has no
    // health is always taken in.
    if (item->eqSer.healthAmount > 0 && !IsTarget(*item)) return;
    triggerObj.emplace_back(&other);
    onContainerTrigger.raise(true);
    if (IsTarget(*item)) ChooseNearestContainer();
}

void PlayerTrigger::onTriggerExit(engine::Object& other) {
    if (!isInit) return;
    onTriggerExited.raise(other);
    const auto item = ItemOf(other);
    if (!item) return;
    onContainerTrigger.raise(false);
    const auto inside = std::ranges::find_if(triggerObj, [&](const auto& o) { return o.get() == &other; });
    if (inside == triggerObj.end()) return;
    triggerObj.erase(inside);
    if (IsTarget(*item)) ChooseNearestContainer();
}

void PlayerTrigger::update() {
    // Runs on one frame in kCheckFrames: were that 10, on frames 1, 11, 21. With no target held
    // there is nothing to recheck, as a new one arrives through onTriggerEnter.
    if (!isInit || !holdsTarget_ || engine().clock().frameCount() % kCheckFrames != 1) return;
    const PlayerController* controller = _playerController.get();
    if (!controller) return;
    // A target that is gone is never kept, even when nothing else is inside.
    const bool targetGone = DropDestroyed() || controller->equipTrigger.expired();
    // A single living target has no rival for nearest, so the choice is repeated only from two
    // upward or when the target is lost.
    if (targetGone || TargetsInside() > 1) ChooseNearestContainer();
}

// Removes dead entries and tells whether the current target has no living object left in the list.
// An item that has itself expired gives false here, which is why update tests expired() as well.
bool PlayerTrigger::DropDestroyed() {
    const PlayerController* controller = _playerController.get();
    const auto target = controller ? controller->equipTrigger.lock() : nullptr;
    bool targetGone = target && std::ranges::none_of(triggerObj, [&](const auto& o) {
        return o.get() && !o->destroyPending() && ItemOf(*o) == target;
    });
    std::erase_if(triggerObj, [](const auto& o) { return !o.get() || o->destroyPending() || !ItemOf(*o); });
    return targetGone;
}

int PlayerTrigger::TargetsInside() const {
    return static_cast<int>(std::ranges::count_if(triggerObj, [](const auto& o) {
        const auto item = o.get() ? ItemOf(*o) : nullptr;
        return item && IsTarget(*item);
    }));
}

void PlayerTrigger::ChooseNearestContainer() {
    PlayerController* controller = _playerController.get();
    if (!controller) return;
    // Has to come before the loop, which dereferences each handle without checking it.
    DropDestroyed();
    const glm::vec3 diver = controller->object().transform().position();
    std::shared_ptr<EquipmentPassport1> nearest;
    float best = kMaxTargetDistance;
    for (const auto& handle : triggerObj) {
        const auto item = ItemOf(*handle);
        if (!item || !IsTarget(*item)) continue;
        const float distance = glm::distance(diver, handle->transform().position());
        // Strictly nearer wins: at kMaxTargetDistance or beyond nothing is chosen, and of two at
        // equal distance the one that entered first stays.
        if (distance < best) {
            best = distance;
            nearest = item;
        }
    }
    const auto before = controller->equipTrigger.lock();
    controller->equipTrigger = nearest;
    holdsTarget_ = nearest != nullptr;
    // Announced only when the choice moves to a different item. Losing the target raises nothing
    // here, but holdsTarget_ turns false and so pauses the checks in update.
    if (nearest && nearest != before) onContainerTrigger.raise(true);
}

} // namespace game
