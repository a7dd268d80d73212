/*
 * Moves, stacks, creates and destroys the player's items while keeping three records in step: the
 * node tree, each item's parentStr, and the registry of live items. Most operations first read a
 * container through GetEquipmentsFromContainer, which also repairs parentStr and registers items
 * the registry lacks. Changes are announced through onEquipmentChange, removals through
 * onEquipmentDestroyNetwork, and lack of room through onMiddleTip. Pocket comes before backpack
 * wherever a place or a stack is sought, and a backpack counts only while it hangs directly on the
 * person.
 */
#include "game/equipment/EquipmentControllerExtensions.h"

#include "engine/core/Engine.h"
#include "game/equipment/EnvObjectManager.h"
#include "game/equipment/EquipmentCatalog.h"
#include "game/equipment/EquipmentContainers.h"
#include "game/equipment/EquipmentData.h"
#include "game/equipment/EquipmentNode.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/LiveItemFactory.h"

#include <algorithm>
#include <unordered_set>

namespace game {
namespace {

// Keys of the middle tips shown when there is no room.
constexpr const char* kNoRoomToMove = "6";
constexpr const char* kNoRoomToCreate = "7";

// For these two MayMoveInto never looks at the capacity, so a full person or scene still takes
// items.
bool AcceptsAnyNumber(const EquipmentPassport1& container) {
    return container.equipmentType == EquipmentType::Person || container.equipmentType == EquipmentType::Scene;
}

// The result holds bare pointers: they are good for comparing, and say nothing about whether an
// item is still alive.
std::vector<const EquipmentPassport1*> SortedAddresses(const std::vector<std::shared_ptr<EquipmentPassport1>>& items) {
    std::vector<const EquipmentPassport1*> addresses;
    addresses.reserve(items.size());
    for (const auto& item : items) addresses.push_back(item.get());
    std::ranges::sort(addresses);
    return addresses;
}

// Keeps the first of each item, in order; checked by sorting first, as repeats are rare.
void DropRepeats(std::vector<std::shared_ptr<EquipmentPassport1>>& items) {
    const std::vector<const EquipmentPassport1*> sorted = SortedAddresses(items);
    // Equal addresses are neighbours after sorting, so one pass proves there is no repeat and the
    // hash set is built only when needed.
    if (std::ranges::adjacent_find(sorted) == sorted.end()) return;
    std::unordered_set<const EquipmentPassport1*> seen;
    std::erase_if(items, [&](const std::shared_ptr<EquipmentPassport1>& item) { return !seen.insert(item.get()).second; });
}

// The item and everything inside it, parents before children.
void CollectSubtree(const EquipmentNode& node, std::vector<std::shared_ptr<EquipmentPassport1>>& out) {
    // A node without an item adds nothing itself, yet its children are still visited.
    if (node.equipment()) out.push_back(node.equipment());
    for (const auto& child : node.children()) CollectSubtree(*child, out);
}

} // namespace

EquipmentControllerExtensions::EquipmentControllerExtensions(EquipmentContainers& containers,
                                                             EnvObjectManager& registry,
                                                             const EquipmentCatalog& catalog,
                                                             LiveItemFactory& factory)
    : containers_(containers), registry_(registry), catalog_(catalog), factory_(factory) {}

EquipmentControllerExtensions::Descriptor EquipmentControllerExtensions::GetEquipmentByType(EquipmentType kind) const {
    return catalog_.Find(kind);
}

EquipmentControllerExtensions::Item EquipmentControllerExtensions::GetEquipmentFromSceneById(
    const std::string& id) const {
    // The first match in registration order wins; an item that is in the tree but not registered
    // is not found.
    for (Item& item : registry_.LivePassports()) {
        if (item->eqSer.id == id) return item;
    }
    return nullptr;
}

EquipmentControllerExtensions::Items EquipmentControllerExtensions::GetEquipmentsFromContainer(
    const EquipmentPassport1* container) const {
    EquipmentNode* node = NodeOf(container);
    if (!node) return {};
    // A backpack that is not a direct child of the person reads as empty, whatever its node
    // contains.
    if (container->equipmentType == EquipmentType::BackPack) {
        const EquipmentNode* personNode = NodeOf(containers_.person.lock().get());
        if (!personNode || node->parent() != personNode) return {};
    }
    Items live = registry_.LivePassports();
    // Sorted addresses rather than hash sets: this runs over every saved item, often.
    const std::vector<const EquipmentPassport1*> registered = SortedAddresses(live);
    Items unregistered;
    for (const auto& child : node->children()) {
        const Item& item = child->equipment();
        if (!item) continue;
        // The tree decides: parentStr is rewritten from the actual parent, so a stale value cannot
        // hide the child from the filter below. This makes the call a writer although it is const.
        item->eqSer.parentStr = container->eqSer.id;
        if (!std::ranges::binary_search(registered, item.get())) unregistered.push_back(item);
    }
    // Two child nodes may carry the same item; without this it would be registered twice.
    DropRepeats(unregistered);
    for (const Item& item : unregistered) {
        registry_.AddPassport(item);
        live.push_back(item);
    }
    // Registry order; an item registered twice is still listed once.
    Items contents;
    for (Item& item : live) {
        const EquipmentNode* itemNode = NodeOf(item.get());
        // Both records must agree. The node test also keeps out an item elsewhere whose parentStr
        // merely equals this container's id.
        if (item->eqSer.parentStr != container->eqSer.id || !itemNode || itemNode->parent() != node) continue;
        contents.push_back(std::move(item));
    }
    // Only an item the registry holds twice can come twice (the new ones are in it once).
    if (std::ranges::adjacent_find(registered) != registered.end()) DropRepeats(contents);
    return contents;
}

EquipmentControllerExtensions::Items EquipmentControllerExtensions::GetAllPlayerEquipments() const {
    const Item pocket = Pocket();
    // Without a pocket the answer is empty, even if the person wears items.
    if (!pocket) return {};
    Items all = GetEquipmentsFromContainer(pocket.get());
    if (const Item backpack = Backpack()) {
        Items inBackpack = GetEquipmentsFromContainer(backpack.get());
        all.insert(all.end(), inBackpack.begin(), inBackpack.end());
    }
    // The worn backpack is itself a child of the person, so it appears in this part as an item,
    // after its own contents.
    Items onPerson = GetEquipmentsFromContainer(containers_.person.lock().get());
    all.insert(all.end(), onPerson.begin(), onPerson.end());
    return all;
}

int EquipmentControllerExtensions::GetContainerAvailCapacity(const EquipmentPassport1* container) const {
    const EquipmentNode* node = NodeOf(container);
    if (!node) return 0;
    // An overfull container (an old save) has no room rather than negative room.
    return std::max(0, container->eqSer.capacity - static_cast<int>(node->children().size()));
}

int EquipmentControllerExtensions::CheckPlayerFreeSpace() const {
    const Item backpack = Backpack();
    return GetContainerAvailCapacity(Pocket().get()) + (backpack ? GetContainerAvailCapacity(backpack.get()) : 0);
}

int EquipmentControllerExtensions::GetItemCount(EquipmentType kind) const {
    int count = 0;
    // Only pocket and backpack are counted. Items worn on the person are left out here, while
    // DecreaseItem can draw on them through GetAllPlayerEquipments.
    const auto add = [&](const Item& container) {
        if (!container) return;
        for (const Item& item : GetEquipmentsFromContainer(container.get())) {
            if (item->equipmentType == kind) count += CountedAmount(item->eqSer);
        }
    };
    add(Pocket());
    add(Backpack());
    return count;
}

EquipmentControllerExtensions::Item EquipmentControllerExtensions::FirstStackWithRoom(
    const EquipmentPassport1* container, EquipmentType kind, int room, const EquipmentPassport1* exclude) const {
    if (!container) return nullptr;
    for (Item& item : GetEquipmentsFromContainer(container)) {
        if (item.get() == exclude || item->equipmentType != kind) continue;
        // Here room is the number of units to be added, and they must fit whole: for 3 units a
        // stack of kMaxStack - 3 qualifies and one of kMaxStack - 2 does not.
        if (CountedAmount(item->eqSer) + room <= kMaxStack) return item;
    }
    return nullptr;
}

EquipmentControllerExtensions::Item EquipmentControllerExtensions::GetDestCombineItem(
    const EquipmentPassport1& descriptor) const {
    // With canCombine set no stack is offered, and CraftOrCreateEquipment goes on to make a
    // separate item.
    if (descriptor.canCombine) return nullptr;
    if (Item stack = FirstStackWithRoom(Pocket().get(), descriptor.equipmentType, 1)) return stack;
    return FirstStackWithRoom(Backpack().get(), descriptor.equipmentType, 1);
}

bool EquipmentControllerExtensions::MayMoveInto(const EquipmentPassport1& item,
                                                const EquipmentPassport1& destination) const {
    const EquipmentNode* itemNode = NodeOf(&item);
    const EquipmentNode* destinationNode = NodeOf(&destination);
    if (!itemNode || !destinationNode) return false;
    // Putting an item into itself or into something it contains would close a loop in the tree,
    // and CollectSubtree would then never end.
    if (itemNode == destinationNode || itemNode->IsAncestorOf(*destinationNode)) return false;
    if (AcceptsAnyNumber(destination)) return true;
    // NPC containers, by their own category or by their kind's, take items past their capacity.
    const bool hasRoom = GetContainerAvailCapacity(&destination) > 0 ||
                         destination.equipmentCategory == EquipmentCategory::NPC ||
                         EquipmentData::IsIn(EquipmentCategory::NPC, destination.equipmentType);
    // Only the worn backpack takes items, never one lying in the pocket or the scene.
    const bool wornIfBackpack = destination.equipmentType != EquipmentType::BackPack || Backpack().get() == &destination;
    return hasRoom && wornIfBackpack;
}

bool EquipmentControllerExtensions::ChangeParent(const Item& item, const Item& destination,
                                                 bool showNotEnoughMessage) {
    // All checks come before the first write, so a refused move leaves the item, the tree and the
    // containers as they were.
    if (!item || !destination || !MayMoveInto(*item, *destination)) {
        if (showNotEnoughMessage) onMiddleTip.raise(kNoRoomToMove);
        return false;
    }
    const Item person = containers_.person.lock();
    const bool toPerson = destination == person;
    // The backpack handle follows the move: wearing a backpack sets it, and taking the worn one
    // off to any other place clears it.
    if (item->equipmentType == EquipmentType::BackPack && toPerson) containers_.backpack = item;
    if (!toPerson && containers_.backpack.lock() == item) containers_.backpack.reset();
    // The order value survives only on the person; in any other container it starts again from 0.
    if (destination->equipmentType != EquipmentType::Person) item->eqSer.order = 0;
    // parentStr and the node change together, before the event, so a listener that reads the
    // destination's contents already finds the item there.
    item->eqSer.parentStr = destination->eqSer.id;
    NodeOf(item.get())->SetParent(*NodeOf(destination.get()));
    onEquipmentChange.raise(item);
    return true;
}

EquipmentControllerExtensions::Item EquipmentControllerExtensions::CraftOrCreateEquipment(
    const EquipmentPassport1& descriptor) {
    // Adding to a stack needs no free slot, so this succeeds even with a full pocket and backpack.
    if (Item stack = GetDestCombineItem(descriptor)) {
        stack->eqSer.amount = CountedAmount(stack->eqSer) + 1;
        onEquipmentChange.raise(stack);
        return stack;
    }
    const Item pocket = Pocket();
    const Item backpack = Backpack();
    // A missing pocket has a capacity of 0 and is passed over like a full one.
    const Item chosen = GetContainerAvailCapacity(pocket.get()) > 0 ? pocket
                        : backpack && GetContainerAvailCapacity(backpack.get()) > 0 ? backpack
                                                                                     : nullptr;
    if (!chosen) {
        onMiddleTip.raise(kNoRoomToCreate);
        return nullptr;
    }
    Item item = factory_.Create(descriptor, false, NodeOf(chosen.get()), true);
    // A descriptor may start with an amount of 0, which counts as one unit; storing the counted
    // value makes that explicit.
    item->eqSer.amount = CountedAmount(item->eqSer);
    return item;
}

bool EquipmentControllerExtensions::MergeInto(const Item& item, const EquipmentPassport1* container) {
    // The item is excluded because it may already lie in this container, where it could otherwise
    // be merged with itself and then destroyed. Merging is all or nothing: no part of the item is
    // moved to fill a stack.
    const Item stack = FirstStackWithRoom(container, item->equipmentType, CountedAmount(item->eqSer), item.get());
    if (!stack) return false;
    stack->eqSer.amount = CountedAmount(stack->eqSer) + CountedAmount(item->eqSer);
    DestroyItem(item);
    // The grown stack is saved like any other change.
    onEquipmentChange.raise(stack);
    return true;
}

bool EquipmentControllerExtensions::PickUpEquipment(const Item& item) {
    if (!item || !NodeOf(item.get())) return false;
    const Item pocket = Pocket();
    const Item backpack = Backpack();
    // Merging is tried in both containers before a slot is used in either. The move to the pocket
    // fails silently because the backpack is still to come; only the last attempt shows the tip,
    // and it does so as well when there is no backpack.
    if (MergeInto(item, pocket.get()) || (backpack && MergeInto(item, backpack.get()))) return true;
    if (pocket && ChangeParent(item, pocket, false)) return true;
    return ChangeParent(item, backpack, true);
}

bool EquipmentControllerExtensions::DecreaseItem(int count, EquipmentType kind, const Item& item) {
    if (count <= 0) return false;
    Items candidates;
    // The given item is used alone only if it covers the whole count; otherwise it loses its
    // preference and the player's full list is searched.
    if (item && CountedAmount(item->eqSer) >= count) {
        candidates.push_back(item);
    } else {
        candidates = GetAllPlayerEquipments();
    }
    std::erase_if(candidates, [kind](const Item& c) { return c->equipmentType != kind; });
    int held = 0;
    for (const Item& c : candidates) held += CountedAmount(c->eqSer);
    // The total is checked before anything is taken, so a failed call changes nothing. A given
    // item of another kind was dropped above and ends here as 0 held.
    if (held < count) return false;
    for (const Item& c : candidates) {
        const int amount = CountedAmount(c->eqSer);
        // With stacks of 4 and 3 and a count of 5, the first is destroyed, leaving 1 to take, and
        // the second shrinks to 2. A stack equal to the count is destroyed, so no stack is left at
        // 0, which would count as one unit.
        if (amount > count) {
            c->eqSer.amount = amount - count;
            onEquipmentChange.raise(c);
            return true;
        }
        DestroyItem(c);
        count -= amount;
        if (count == 0) return true;
    }
    return true;
}

void EquipmentControllerExtensions::DestroyItem(const Item& item) {
    if (!item) return;
    EquipmentNode* node = NodeOf(item.get());
    // Everything inside goes with the item, so none of it may stay listed or saved.
    Items doomed;
    if (node) {
        // Collected while the tree is intact; these shared pointers also keep the contents alive
        // until the end of the method.
        CollectSubtree(*node, doomed);
    } else {
        doomed.push_back(item);
    }
    // The whole subtree goes through removal before the first event, and it is detached only at
    // the end, so listeners can still follow the nodes of what is going.
    for (const Item& gone : doomed) registry_.RemovePassport(*gone);
    for (const Item& gone : doomed) onEquipmentDestroyNetwork.raise(gone);
    // Only the outer item's object is destroyed here, and only if the item is active and an engine
    // is running; exists() must come before current().
    if (engine::Object* object = item->gO.get(); item->eqSer.isActive && object && engine::Engine::exists()) {
        engine::Engine::current().world().destroy(object);
    }
    if (containers_.backpack.lock() == item) containers_.backpack.reset();
    if (node) node->Detach();
}

void EquipmentControllerExtensions::LockEquipment(const Item& item, bool isLocked) {
    if (!item) return;
    // A locked item stays registered and owned, but EnvObjectManager::GetObjectList leaves it out.
    item->eqSer.isLocked = isLocked;
    onEquipmentChange.raise(item);
}

void EquipmentControllerExtensions::ChangeItemPosition(const Item& item, const glm::vec3& position) {
    if (!item) return;
    // The saved position is written even when the item has no object in the world; with one, both
    // are moved so that they agree.
    item->eqSer.pos = {position.x, position.y, position.z};
    if (engine::Object* object = item->gO.get()) object->transform().setPosition(position);
    onEquipmentChange.raise(item);
}

EquipmentControllerExtensions::Item EquipmentControllerExtensions::Pocket() const { return containers_.pocket.lock(); }

EquipmentControllerExtensions::Item EquipmentControllerExtensions::Backpack() const {
    // The handle alone proves nothing, so kind and parent are checked at each call. A non-null
    // answer therefore means a backpack worn right now, and callers need no test of their own.
    Item backpack = containers_.backpack.lock();
    if (!backpack || backpack->equipmentType != EquipmentType::BackPack) return nullptr;
    const EquipmentNode* node = NodeOf(backpack.get());
    const EquipmentNode* personNode = NodeOf(containers_.person.lock().get());
    return node && personNode && node->parent() == personNode ? backpack : nullptr;
}

} // namespace game
