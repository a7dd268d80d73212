/*
 * Stocks a lake from the equipment catalog and looks after the fish until the level unloads.
 * onStart must come first: it stores the water level and collects the fish kinds that
 * InitializateFishes and SpawnFish choose from, and both place their fish through CreateNewFish.
 * Placed fish are remembered by handle in fishes, which update uses to pull stragglers back and
 * UnloadFishes to destroy them. Handles can go empty, so loops over the list test them first.
 */
#include "game/world/FishSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentNode.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/equipment/LoaderEquipment.h"
#include "game/world/FishNPC.h"
#include "game/flow/GameManager.h"
#include "game/services/PlatformSDKs.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

constexpr int kBringBackAttempts = 49;

// Falls back to level 0 without a platform or player data, so the level-based batch then goes only
// to kinds with minLevel 0 or lower.
int StoredUserLevel() {
    const PlatformSDKs* platform = PlatformSDKs::Instance();
    return platform && platform->PlayerInfo ? platform->PlayerInfo->UserLevel() : 0;
}

LoaderEquipment* Loader() {
    EquipmentSystem* equipment = EquipmentSystem::Instance();
    return equipment ? equipment->loaderEquipment.get() : nullptr;
}

} // namespace

engine::Object* FishSpawner::Centre() const {
    if (player) return player.get();
    if (const GameManager* manager = GameManager::Instance(); manager && manager->MainCamera) return manager->MainCamera.get();
    return nullptr;
}

// Rebuilds fishesRange from the catalog, so a second call leaves no duplicates; without a loader
// it stays empty and InitializateFishes creates nothing.
void FishSpawner::onStart(float _waterLevel) {
    waterLevel = _waterLevel;
    if (const GameManager* manager = GameManager::Instance()) player = manager->player;
    if (!player) player = engine().world().findWithTag("Player");
    if (!fishContainer) fishContainer = engine().world().create("Fishes", &object());
    fishesRange.clear();
    if (const LoaderEquipment* loader = Loader()) {
        for (const auto& descriptor : loader->catalog.eqRes) {
            if (descriptor && descriptor->equipmentCategory == EquipmentCategory::Fishes) fishesRange.push_back(descriptor);
        }
    }
    isInit = true;
}

// The passes add up: at user level 3 a kind of this location with minLevel 0 gets fishCnt (5 by
// default) fish out to 1000 and 3 more out to 300. Sharks get 2 more whatever their location or
// level. Clearing the list only drops handles, so fish of an earlier fill have to be removed with
// UnloadFishes beforehand.
void FishSpawner::InitializateFishes(int currLocation) {
    fishes.clear();
    const int level = StoredUserLevel();
    for (const Kind& kind : fishesRange) {
        if (kind->locationId == currLocation && level >= kind->minLevel) CreateNewFish(kind, 0, 20, 1000);
    }
    for (const Kind& kind : fishesRange) {
        if (kind->locationId == currLocation && kind->minLevel == 0) CreateNewFish(kind, 3, 20, 300);
    }
    for (const Kind& kind : fishesRange) {
        if (kind->equipmentType == EquipmentType::Shark) CreateNewFish(kind, 2, 280, 350);
    }
}

void FishSpawner::CreateNewFish(const Kind& fishPass, int _fishCnt, int minRange, int _maxRange) {
    if (!fishPass) return;
    // A count of 0 stands for the fishCnt setting.
    const int count = _fishCnt == 0 ? fishCnt : _fishCnt;
    engine::World& world = engine().world();
    const engine::Object* centre = Centre();
    const glm::vec3 around = centre ? centre->transform().position() : glm::vec3(0, waterLevel, 0);
    for (int i = 0; i < count; ++i) {
        engine::Object* fish = engine().templates().has(fishPass->prefab)
                                   ? engine().templates().instantiate(fishPass->prefab, fishContainer.get())
                                   : world.create(std::string(EquipmentTypeName(fishPass->equipmentType)), fishContainer.get());
        if (!fish) continue;
        fish->setName(fish->name() + "_" + std::to_string(i));
        auto* npc = fish->getComponent<FishNPC>();
        if (!npc) npc = fish->addComponent<FishNPC>();
        npc->kind = fishPass;
        // kind has to be set before this call, and GetPosition is asked only after the fish has
        // received the water level.
        npc->onStart(waterLevel, this);
        const glm::vec3 p = npc->GetPosition(around, minRange, _maxRange, true);
        if (FishNPC::IsNothing(p)) {
            // No spot was found; the fish is dropped without another try, so fewer than count may
            // appear.
            npc->DestroyFish();
            continue;
        }
        fish->setActive(true);
        fish->transform().setPosition(p);
        std::shared_ptr<EquipmentPassport1> item;
        if (LoaderEquipment* loader = Loader(); loader && loader->scene) {
            const auto sceneNode = loader->scene->virtualGO.lock();
            item = loader->CreateEquipment(*fishPass, false, sceneNode.get(), true);
        }
        // Outside a level with equipment the fish still keeps its own health.
        if (!item) item = fishPass->Clone();
        npc->SetPassport(item);
        item->eqSer.isActive = false;
        fishes.emplace_back(fish);
    }
}

// Also sweeps out handles that have gone empty.
void FishSpawner::ForgetFish(const engine::Object* fish) {
    std::erase_if(fishes, [fish](const engine::Handle<engine::Object>& h) { return !h || h.get() == fish; });
}

// A non-enemy fish is replaced by one new fish of the first kind in fishesRange with the same
// equipmentType, 200 to 1000 from the centre; an enemy is only forgotten.
void FishSpawner::SpawnFish(FishNPC* npc) {
    if (!npc) return;
    if (npc->kind && !npc->kind->isEnemy) {
        const auto same = std::find_if(fishesRange.begin(), fishesRange.end(),
                                       [&](const Kind& k) { return k->equipmentType == npc->kind->equipmentType; });
        if (same != fishesRange.end()) CreateNewFish(*same, 1, 200, 1000);
    }
    ForgetFish(&npc->object());
}

void FishSpawner::UnloadFishes() {
    EquipmentSystem* equipment = EquipmentSystem::Instance();
    for (const auto& fish : fishes) {
        if (!fish) continue;
        FishNPC* npc = fish->getComponent<FishNPC>();
        if (!npc) continue;
        // Keeps the item alive past DestroyFish, after which npc is no longer used, so that
        // DestroyItem can still receive it.
        const auto item = npc->passport1;
        npc->DestroyFish();
        if (item && equipment && equipment->equipmentControllerExt && !item->virtualGO.expired()) {
            equipment->equipmentControllerExt->DestroyItem(item);
        }
    }
    fishes.clear();
}

void FishSpawner::BringBackDistantFishes() {
    const engine::Object* centre = Centre();
    if (!centre) return;
    const glm::vec3 diver = centre->transform().position();
    for (const auto& fish : fishes) {
        if (!fish || glm::distance(fish->transform().position(), diver) <= static_cast<float>(moveFishDist)) continue;
        FishNPC* npc = fish->getComponent<FishNPC>();
        if (!npc) continue;
        // With the defaults, a fish 600 away is offered spots from the range 150 to 300. If all 49
        // tries fail, it stays where it is until the next pass.
        for (int attempt = 0; attempt < kBringBackAttempts; ++attempt) {
            const glm::vec3 p = npc->GetPosition(diver, minFishDist, minFishDist + 150, true);
            if (FishNPC::IsNothing(p) || glm::distance(p, diver) > static_cast<float>(moveFishDist)) continue;
            fish->transform().setPosition(p);
            break;
        }
    }
}

void FishSpawner::update() {
    if (!isInit || engine().clock().frameCount() % kBringBackEveryFrames != 0) return;
    if (!player) {
        if (const GameManager* manager = GameManager::Instance()) player = manager->player;
    }
    BringBackDistantFishes();
}

} // namespace game
