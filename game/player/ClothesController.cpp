/*
 * Matches the figure's child models to catalog kinds by name and swaps which of them are visible
 * as clothes go on and off. Init fills clothesAll with one private descriptor per model, and until
 * it has run putting on and taking off do nothing. From then on currentClothes records what each
 * category shows, and every change to it goes with a matching Show call, so the two must be kept
 * in step.
 */
#include "game/player/ClothesController.h"

#include "engine/core/Engine.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/equipment/Equipment.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/equipment/LoaderEquipment.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"

#include <algorithm>
#include <functional>

namespace game {

void ClothesController::Init() {
    const EquipmentSystem* system = EquipmentSystem::Instance();
    if (!system || !system->loaderEquipment) {
        engine::Log::warning("the diver's clothes wait for the equipment catalog");
        return;
    }
    // The diver controller takes the containers at its own start, which may come later.
    const GameManager* manager = GameManager::Instance();
    // The controller's container is preferred while it is still alive; otherwise the equipment
    // system's own is used.
    person = manager && manager->playerController && !manager->playerController->person.expired()
                 ? manager->playerController->person
                 : system->containers.person;
    Init(system->loaderEquipment->catalog.eqRes);
}

void ClothesController::Init(const Catalog& catalog) {
    modelContainer = &object();
    clothesAll.clear();
    defaultClothes.clear();
    currentClothes.clear();
    // The models' ids never leave the figure: a generator of their own keeps the shared
    // source's sequence, and so a seeded run's fish, as it was.
    engine::Random ids(std::hash<std::string>{}(object().path()) ^ engine().clock().frameCount());
    for (engine::Object* child : object().children()) {
        // A child counts as clothing when its name equals the kind name of a catalog entry in one
        // of the listed categories. Other children are skipped and keep their visibility.
        const auto descriptor = std::ranges::find_if(catalog, [&](const auto& kind) {
            return kind && std::ranges::find(clothesCategory, kind->equipmentCategory) != clothesCategory.end() &&
                   EquipmentTypeName(kind->equipmentType) == child->name();
        });
        if (descriptor == catalog.end()) continue;
        // The id and the model are written to a clone, because the catalog's entries are shared
        // and const.
        Item clone = (*descriptor)->Clone();
        clone->eqSer.id = engine::newGuid(ids);
        clone->gO = child;
        auto* marker = child->getComponent<Equipment>();
        // An existing marker is reused, so running Init again does not pile up components on the
        // child.
        if (!marker) marker = child->addComponent<Equipment>();
        marker->equipment = clone;
        clothesAll.push_back(std::move(clone));
    }
    for (const Item& model : clothesAll) Show(model->equipmentType, false);
    const auto naked = std::ranges::find_if(clothesAll, [](const Item& model) { return model->equipmentType == EquipmentType::NakedBody; });
    if (naked != clothesAll.end()) {
        defaultClothes[EquipmentCategory::WetSuits] = *naked;
    } else {
        engine::Log::warning(object().path() + " has no NakedBody model: the wetsuits show nothing when none is worn");
    }
    // This has to come before the defaults go on, since PutOnClothes returns at once while it is
    // false.
    isInit_ = true;
    for (const auto& [category, clothes] : defaultClothes) PutOnClothes(clothes);
}

engine::Object* ClothesController::ModelOf(EquipmentType kind) const {
    const auto model = std::ranges::find_if(clothesAll, [&](const Item& m) { return m->equipmentType == kind; });
    return model == clothesAll.end() ? nullptr : (*model)->gO.get();
}

void ClothesController::Show(EquipmentType kind, bool shown) const {
    if (engine::Object* model = ModelOf(kind)) model->setActive(shown);
}

void ClothesController::PutOnClothes(const Item& clothes) {
    // A kind this figure has no model for leaves the category as it was, instead of hiding the old
    // model with nothing to replace it.
    if (!isInit_ || !clothes || !ModelOf(clothes->equipmentType)) return;
    const auto current = currentClothes.find(clothes->equipmentCategory);
    // Hiding comes before showing, so putting on the kind already worn ends with its model
    // visible.
    if (current != currentClothes.end() && current->second) Show(current->second->equipmentType, false);
    currentClothes[clothes->equipmentCategory] = clothes;
    Show(clothes->equipmentType, true);
}

void ClothesController::PutOffClothes(const Item& clothes) {
    if (!isInit_ || !clothes) return;
    // Only the category of the argument counts: taking off one wetsuit removes whichever wetsuit
    // is shown.
    const auto current = currentClothes.find(clothes->equipmentCategory);
    if (current == currentClothes.end() || !current->second || !ModelOf(current->second->equipmentType)) return;
    Show(current->second->equipmentType, false);
    const auto fallback = defaultClothes.find(clothes->equipmentCategory);
    if (fallback == defaultClothes.end()) {
        // With no default the entry goes away, and Shown then answers None for the category.
        currentClothes.erase(current);
        return;
    }
    current->second = fallback->second;
    Show(fallback->second->equipmentType, true);
}

void ClothesController::TurnOnPersonModel(bool enable) {
    // The loop runs over a copy because PutOnClothes writes to currentClothes. Hiding leaves the
    // map alone, so enabling later brings back the same outfit.
    const auto shown = currentClothes;
    for (const auto& [category, clothes] : shown) {
        if (!clothes || !ModelOf(clothes->equipmentType)) continue;
        if (enable) PutOnClothes(clothes);
        else Show(clothes->equipmentType, false);
    }
}

bool ClothesController::CheckItems(const Item&) const { return true; }

EquipmentType ClothesController::Shown(EquipmentCategory category) const {
    const auto current = currentClothes.find(category);
    return current != currentClothes.end() && current->second ? current->second->equipmentType : EquipmentType::None;
}

} // namespace game
