/*
 * Runs the inventory's life across levels: it sets up the loader, registry, saver and change
 * follower, reads the catalog, then loads and unloads the container tree with each level. awake
 * must come before onInit, which fills the catalog that loading relies on. A load reads the saved
 * trees, finds the diver's containers, makes nodes, adds pickups and saves; an unload saves first
 * and then drops the tree. The containers member is the shared state that the saver, the follower
 * and the inventory operations look at.
 */
#include "game/equipment/EquipmentSystem.h"

#include "engine/core/Log.h"
#include "game/equipment/EnvObjectManager.h"
#include "game/equipment/EquipmentControllerExtensions.h"
#include "game/equipment/EquipmentNode.h"
#include "game/equipment/EquipmentPassport1.h"
#include "game/equipment/EquipmentTemplates.h"
#include "game/equipment/EventFollowerEquipment.h"
#include "game/equipment/LoaderEquipment.h"
#include "game/equipment/SavedTreeReader.h"
#include "game/localization/LocalizationManager.h"
#include "game/progress/PlayerInfo.h"
#include "game/services/PlatformSDKs.h"
#include "game/ui/PopupManager.h"

#include <algorithm>
#include <unordered_set>

namespace game {
namespace {

PlayerInfo* ServicePlayerInfo() {
    const PlatformSDKs* platform = PlatformSDKs::Instance();
    return platform ? platform->PlayerInfo.get() : nullptr;
}

// The saved tree of the level scene (none is written today, but a record may carry one).
std::string_view LevelText(const PlayerInfo& info, SceneNames scene) {
    const auto& levels = info.LevelsData();
    const auto found = std::ranges::find(levels, scene, &LevelData::Scene);
    return found != levels.end() ? std::string_view(found->Data) : std::string_view();
}

} // namespace

EquipmentSystem::EquipmentSystem() : playerInfo(ServicePlayerInfo), currentScene([] { return SceneNames::None; }) {}
EquipmentSystem::~EquipmentSystem() = default;

void EquipmentSystem::awake() {
    // When the claim fails, loaderEquipment stays null, and onInit, LoadLevel and UnloadLevel then
    // do nothing.
    if (!claimInstance(true)) return;
    registry_ = object().getComponent<EnvObjectManager>();
    if (!registry_) registry_ = object().addComponent<EnvObjectManager>();
    loaderEquipment = std::make_unique<LoaderEquipment>(*registry_, engine().random());
    equipmentControllerExt = std::make_unique<EquipmentControllerExtensions>(
        containers, *registry_, loaderEquipment->catalog, loaderEquipment->factory);
    follower_ = object().addComponent<EventFollowerEquipment>();
    follower_->saverEquipment = &saverEquipment;
    // Looks the diver up at call time, because containers is refilled on every level load.
    follower_->person = [this] { return containers.person.lock(); };
}

void EquipmentSystem::onInit() {
    if (!loaderEquipment) return;
    const auto folder = catalogFolder.empty() ? EquipmentCatalog::DefaultFolder() : catalogFolder;
    // A catalog problem is logged and start-up goes on.
    for (const std::string& problem : loaderEquipment->LoadCatalog(folder)) {
        engine::Log::error("equipment catalog: " + problem);
    }
    if (registerCatalogTemplates) registerCatalogTemplates(loaderEquipment->catalog);
    RegisterItemTemplates(engine().templates(), loaderEquipment->catalog);
    registry_->Initialize();
    saverEquipment.OnStart({
        playerInfo,
        currentScene,
        [this] { return containers.person.lock(); },
        [this] { return loaderEquipment->sceneContainer(); },
    });
}

void EquipmentSystem::LoadLevel() {
    if (!loaderEquipment) return;
    // With isLoadFromRes set, the load goes ahead without waiting for the catalog flag.
    if (!isLoadFromRes && !loaderEquipment->isLoaded1) {
        startRoutine(WaitForCatalogThenLoad());
        return;
    }
    LoadLevelNow();
}

namespace {
// The loading popup can come up before the string tables: an empty answer means no table yet.
std::string LocalizedOr(std::string_view key, std::string fallback) {
    const LocalizationManager* tables = LocalizationManager::Instance();
    std::string text = tables ? tables->GetLocalizedValue(key) : std::string();
    return text.empty() ? fallback : text;
}

} // namespace

PopupManager* EquipmentSystem::PopupQueue() const { return popups ? popups() : nullptr; }

engine::Routine EquipmentSystem::WaitForCatalogThenLoad() {
    if (PopupManager* queue = PopupQueue()) {
        queue->Add(PopupManager::Build(PopupType::LoadingPopup)
                        .AddTitle(LocalizedOr("Please wait", "Please wait"))
                        .AddBody(LocalizedOr("Data loading in progress", "Data loading in progress...")));
    }
    auto catalogLoaded = [this] { return loaderEquipment->isLoaded1; };
    co_await engine::until(catalogLoaded);
    // The queue is asked for again, since the wait may span many frames and the earlier pointer
    // isn't kept across it.
    if (PopupManager* queue = PopupQueue()) queue->Close(PopupType::LoadingPopup);
    LoadLevelNow();
}

bool EquipmentSystem::LoadMainPassFromPrefs(PlayerInfo* info, SceneNames scene) {
    LoaderEquipment& loader = *loaderEquipment;
    SavedTreeRead level;
    SavedTreeRead own;
    if (info) {
        level = ReadSavedTrees({LevelText(*info, scene)}, loader.catalog, scene);
        // Entries the saver still holds for this player data are preferred; the text is parsed
        // only when there are none.
        const auto written = saverEquipment.PlayerEntriesWritten(info->PlayersData());
        own = written ? ReadSavedEntries(*written, loader.catalog, scene)
                      : ReadSavedTrees({info->PlayersData()}, loader.catalog, scene);
    }
    // The list shares the item pointers, so the stats renewed below show up in the items handed to
    // the loader.
    std::vector<std::shared_ptr<EquipmentPassport1>> all = level.items;
    all.insert(all.end(), own.items.begin(), own.items.end());
    RenewPassStruct(info, all);
    loader.AddSavedItems(level.items, false);
    loader.AddSavedItems(own.items, true);
    loader.CreateContainers();
    for (const auto* read : {&level, &own}) {
        for (const std::string& line : read->dropped) engine::Log::warning("equipment: " + line + "; dropped");
    }
    // Only losses from the player's own tree count as a repair; lines dropped from the level tree
    // are just logged.
    return !own.dropped.empty();
}

void EquipmentSystem::RenewPassStruct(PlayerInfo* info, const std::vector<std::shared_ptr<EquipmentPassport1>>& items) const {
    // Runs once per player record: the flag is set on the first pass, and later loads leave the
    // saved stats alone.
    if (!info || info->RenewPassStruct()) return;
    info->SetRenewPassStruct(true);
    for (const auto& item : items) {
        const EquipmentCatalog::Descriptor descriptor = loaderEquipment->catalog.Find(item->equipmentType);
        // A kind the catalog doesn't know keeps its saved health and damage.
        if (!descriptor) continue;
        item->eqSer.healthAmount = descriptor->eqSer.healthAmount;
        item->eqSer.damage = descriptor->eqSer.damage;
        item->eqSer.maxHealth = descriptor->eqSer.maxHealth;
    }
}

void EquipmentSystem::LoadLevelNow() {
    // The first level swap comes without an unload: the level started in "Initial" goes first.
    if (isLevelLoaded) UnloadLevel();
    LoaderEquipment& loader = *loaderEquipment;
    PlayerInfo* info = playerInfo ? playerInfo() : nullptr;
    const SceneNames scene = currentScene ? currentScene() : SceneNames::None;
    loader.currentScene = scene;

    bool repaired = LoadMainPassFromPrefs(info, scene);
    std::vector<std::string> moved;
    const std::vector<LoaderEquipment::Placement> diver = loader.GetPersonEquipment(moved);
    for (const std::string& line : moved) engine::Log::warning("equipment: " + line);
    repaired = repaired || !moved.empty();

    // Cleared first, so the expired() tests below accept the first match of this load and ignore
    // later ones. A backpack lying inside another backpack has that one as its parent, not the
    // diver, and is passed over.
    containers = {};
    const auto person = diver.empty() ? nullptr : diver.front().item;
    for (const auto& [item, parent] : diver) {
        if (item->equipmentType == EquipmentType::Pocket && containers.pocket.expired()) containers.pocket = item;
        // Only a backpack the diver wears directly is the backpack.
        if (item->equipmentType == EquipmentType::BackPack && parent == person && containers.backpack.expired()) {
            containers.backpack = item;
        }
    }
    containers.person = person;
    containers.scene = loader.scene;
    loader.MakeNodes(diver);

    PickUpLoader.LoadPickUpItems(engine().world(), loader, info, scene);

    // The diver's items already have nodes from the call above; listing them here keeps the scene
    // pass from making second ones.
    std::unordered_set<const EquipmentPassport1*> placed;
    for (const auto& p : diver) placed.insert(p.item.get());
    loader.MakeNodes(loader.CollectBelow(loader.scene, placed));

    // Must come before the save on the next line, which would otherwise replace the record the
    // repair started from.
    if (repaired) saverEquipment.KeepPreviousRecordBeforeNextWrite();
    saverEquipment.SaveEquipmentFromScene();
    isLevelLoaded = true;
    // Raised last, so handlers find the nodes made, the tree saved and isLevelLoaded set.
    onLoadMainAssets.raise();
}

void EquipmentSystem::UnloadLevel() {
    if (!isLevelLoaded || !loaderEquipment) return;
    // Destroys only the visible objects; the items themselves stay in the tree for the save that
    // follows.
    for (const auto& item : equipmentControllerExt->GetAllPlayerEquipments()) {
        if (engine::Object* object = item->gO.get()) engine().world().destroy(object);
    }
    // The saver reaches the tree through containers.person and the loader's scene container, so it
    // has to run before both are emptied.
    saverEquipment.SaveEquipmentFromScene();
    loaderEquipment->UnLoadEquipment();
    PickUpLoader.Clear();
    containers = {};
    isLevelLoaded = false;
}

} // namespace game
