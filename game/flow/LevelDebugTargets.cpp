/*
 * Carries out the developer tools' actions on the running level. Each call looks up the hub, the
 * equipment system or the lake afresh and does nothing, or answers null, empty or NotReady, when
 * that part is not there, so no pointer is held across a level swap. Removing fish or rivals first
 * clears the aims at them. BuildDebugTools hands one shared target object to both tool components.
 */
#include "game/flow/LevelDebugTargets.h"

#include "engine/core/World.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentNode.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentSystem.h"
#include "game/equipment/LoaderEquipment.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/progress/DebugAddEquipment.h"
#include "game/progress/DebugPerfomance.h"
#include "game/rivals/NPCController.h"
#include "game/rivals/NPCShooting.h"
#include "game/rivals/Tournament.h"
#include "game/services/PlatformSDKs.h"
#include "game/spearfishing/Shooting.h"
#include "game/world/AmbientEffects.h"
#include "game/world/FishSpawner.h"
#include "game/world/LakeScenery.h"
#include "game/world/TerrainRearranger.h"
#ifdef DEEPLINE_DEBUG_TOOLS
#include "game/ui/DebugPanel.h"
#endif

namespace game {

namespace {
// The key of the middle tip for no room to make an item.
constexpr const char* kNoRoomToCreate = "7";
} // namespace

void LevelDebugTargets::DropTargets() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    if (manager->Shooting) manager->Shooting->StopFollowTarget();
    // A rival's aim sits in three places: its own target, its target list and its shooting
    // component. Clearing only some would leave the others pointing at what is about to be
    // removed. Handles that no longer resolve are skipped.
    for (const auto& rival : manager->npcControllers) {
        NPCController* npc = rival.get();
        if (!npc) continue;
        npc->target.reset();
        npc->targetList.clear();
        if (NPCShooting* shooting = npc->_shooting.get()) shooting->target.reset();
    }
}

void LevelDebugTargets::UnloadFishes() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->fishSpawner) return;
    DropTargets();
    manager->fishSpawner->UnloadFishes();
}

void LevelDebugTargets::InitializateFishes() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->fishSpawner) return;
    const PlayerInfo* info = Record();
    // Lake 0 stands in when there is no record, as in GameManager::OnLoadMainAssets. Unlike there,
    // the spawner is neither emptied nor given its water level first.
    manager->fishSpawner->InitializateFishes(info ? info->Lake() : 0);
}

void LevelDebugTargets::DeleteFishers() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->tournament) return;
    DropTargets();
    manager->tournament->DeleteFishers();
}

void LevelDebugTargets::CreateFishers() {
    GameManager* manager = GameManager::Instance();
    if (manager && manager->tournament) manager->tournament->CreateFishers();
}

// The diver and the speargun are switched separately, so one still follows the flag when the other
// is missing.
void LevelDebugTargets::EnablePlayer(bool enabled) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    if (PlayerController* diver = manager->playerController.get()) diver->setEnabled(enabled);
    if (Shooting* speargun = manager->Shooting.get()) speargun->setEnabled(enabled);
}

engine::Object* LevelDebugTargets::CurrentTerrain() const {
    const GameManager* manager = GameManager::Instance();
    const TerrainRearranger* ring = manager ? manager->TerrainRearranger.get() : nullptr;
    return ring ? ring->currentTerrain.get() : nullptr;
}

void LevelDebugTargets::SetEffectsActive(bool active) {
    if (AmbientEffects* effects = AmbientEffects::Find()) effects->SetActive(active);
}

std::vector<engine::Object*> LevelDebugTargets::WaterSurfaces() const {
    std::vector<engine::Object*> surfaces;
    if (const LakeScenery* lake = LakeScenery::Find()) {
        // Missing surfaces are left out, so callers get zero to two pointers and none of them
        // null.
        for (const auto& surface : {lake->waterTop, lake->waterBottom}) {
            if (surface) surfaces.push_back(surface.get());
        }
    }
    return surfaces;
}

// The checks run in a fixed order, which decides the answer when several would fail: a kind
// outside the catalog gives NotInCatalog even if the pocket is also missing or full.
DebugTargets::AddResult LevelDebugTargets::AddToPocket(EquipmentType kind) {
    EquipmentSystem* equipment = EquipmentSystem::Instance();
    if (!equipment || !equipment->loaderEquipment || !equipment->equipmentControllerExt || !equipment->isLevelLoaded) {
        return AddResult::NotReady;
    }
    const auto descriptor = equipment->loaderEquipment->catalog.Find(kind);
    if (!descriptor) return AddResult::NotInCatalog;
    // Holding the locked pointer keeps the pocket alive while the raw pointers taken from it are
    // used below.
    const auto pocket = equipment->containers.pocket.lock();
    EquipmentNode* pocketNode = NodeOf(pocket.get());
    if (!pocketNode) return AddResult::NotReady;
    // One free place is enough, since a single item is made; at 0 the request is refused before
    // anything is created. The raised key reaches GameManager::ShowMiddleTip, which looks up its
    // text and shows it.
    if (equipment->equipmentControllerExt->GetContainerAvailCapacity(pocket.get()) <= 0) {
        EquipmentControllerExtensions::onMiddleTip.raise(kNoRoomToCreate);
        return AddResult::NoRoom;
    }
    const auto item = equipment->loaderEquipment->CreateEquipment(*descriptor, true, pocketNode, true);
    // The amount is set before the change event goes out, so listeners already see a single item.
    item->eqSer.amount = 1;
    EquipmentControllerExtensions::onEquipmentChange.raise(item);
    return AddResult::Added;
}

// The pointer is borrowed from the platform services; null means that either they or the record
// are absent.
PlayerInfo* LevelDebugTargets::Record() const {
    PlatformSDKs* platform = PlatformSDKs::Instance();
    return platform ? platform->PlayerInfo.get() : nullptr;
}

void BuildDebugTools(engine::World& world) {
    engine::Object* tools = world.create("Debug Tools");
    // Persistent, so that the tools stay when level scenes are swapped.
    world.markPersistent(tools);
    const auto targets = std::make_shared<LevelDebugTargets>();
    auto* switches = tools->addComponent<DebugPerfomance>();
    switches->targets = targets;
    auto* grants = tools->addComponent<DebugAddEquipment>();
    grants->targets = targets;
#ifdef DEEPLINE_DEBUG_TOOLS
    // The panel works on the two components by reference, so it is built after both exist and have
    // their targets.
    BuildDebugPanel(world, *switches, *grants);
#endif
}

} // namespace game
