/*
 * Tracks level items in two independent weak registries: a flat list in registration order, and a
 * map from kind to the items added as real objects. Readers lock each entry and skip the expired
 * ones, which stay in the lists until Clear.
 */
#include "game/equipment/EnvObjectManager.h"

#include "game/equipment/Equipment.h"
#include "game/equipment/EquipmentPassport1.h"

#include <algorithm>

namespace game {
namespace {

// Matches by address through lock, so the item must still be owned by a shared pointer when it is
// removed; an expired entry locks to null and never matches.
void EraseFirst(EnvObjectManager::ItemList& list, const EquipmentPassport1& item) {
    const auto found = std::ranges::find_if(list, [&](const auto& weak) { return weak.lock().get() == &item; });
    if (found != list.end()) list.erase(found);
}

} // namespace

void EnvObjectManager::Initialize() { EnvObjects.emplace(); }

void EnvObjectManager::AddPassport(const std::shared_ptr<EquipmentPassport1>& item) {
    if (item) scenePassports.push_back(item);
}

void EnvObjectManager::RemovePassport(const EquipmentPassport1& item) { EraseFirst(scenePassports, item); }

bool EnvObjectManager::IsRegistered(const EquipmentPassport1& item) const {
    return std::ranges::any_of(scenePassports, [&](const auto& weak) { return weak.lock().get() == &item; });
}

std::vector<std::shared_ptr<EquipmentPassport1>> EnvObjectManager::LivePassports() const {
    std::vector<std::shared_ptr<EquipmentPassport1>> live;
    live.reserve(scenePassports.size());
    for (const auto& weak : scenePassports) {
        if (auto item = weak.lock()) live.push_back(std::move(item));
    }
    return live;
}

void EnvObjectManager::AddObject(const std::shared_ptr<EquipmentPassport1>& item) {
    // The map is created on demand, so AddObject works without a prior Initialize, which would
    // replace the map and drop its entries.
    if (!EnvObjects) EnvObjects.emplace();
    if (item) (*EnvObjects)[item->equipmentType].push_back(item);
}

void EnvObjectManager::RemoveObject(const engine::Object& object) {
    const auto* marker = object.getComponent<Equipment>();
    if (!marker) return;
    if (const auto item = marker->equipment.lock()) RemoveObject(*item);
}

void EnvObjectManager::RemoveObject(const EquipmentPassport1& item) {
    if (!EnvObjects) return;
    // Looks only under the item's present kind, so equipmentType must not change between AddObject
    // and this call.
    const auto list = EnvObjects->find(item.equipmentType);
    if (list != EnvObjects->end()) EraseFirst(list->second, item);
}

std::optional<std::vector<engine::Handle<engine::Object>>> EnvObjectManager::GetObjectList(EquipmentType kind) const {
    if (!EnvObjects) return std::nullopt;
    const auto list = EnvObjects->find(kind);
    // After Clear the kinds are gone too, so this gives nullopt again, not an empty list, until
    // something of the kind is added.
    if (list == EnvObjects->end()) return std::nullopt;
    std::vector<engine::Handle<engine::Object>> objects;
    for (const auto& weak : list->second) {
        const auto item = weak.lock();
        if (item && !item->eqSer.isLocked && item->gO) objects.push_back(item->gO);
    }
    return objects;
}

void EnvObjectManager::Clear() {
    scenePassports.clear();
    // Empties the map but keeps it in place, so isInitialized still answers true.
    if (EnvObjects) EnvObjects->clear();
}

} // namespace game
