#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/SingletonComponent.h"
#include "game/equipment/EquipmentContainers.h"
#include "game/equipment/PickUpLoader.h"
#include "game/equipment/SaverEquipment.h"
#include "game/flow/SceneNames.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace game {

class EnvObjectManager;
class EquipmentCatalog;
class EquipmentControllerExtensions;
class EventFollowerEquipment;
class LoaderEquipment;
class PlayerInfo;
class PopupManager;

// Loads the catalog at start, rebuilds the diver's saved equipment with real objects at each
// level start, and saves and tears it down when the level is left.
class EquipmentSystem final : public engine::SingletonComponent<EquipmentSystem> {
public:
    EquipmentSystem();
    ~EquipmentSystem() override;

    // person, pocket, backpack and scene: set anew at every level load.
    EquipmentContainers containers;
    std::unique_ptr<LoaderEquipment> loaderEquipment;
    std::unique_ptr<EquipmentControllerExtensions> equipmentControllerExt;
    SaverEquipment saverEquipment;
    game::PickUpLoader PickUpLoader;
    // The catalog is loaded at once in onInit; when false a level load waits for it.
    bool isLoadFromRes = true;
    bool isLevelLoaded = false;

    // A level's equipment is ready. Class-wide: one equipment system loads the level.
    static inline engine::Event<> onLoadMainAssets;

    // Where the catalog is read, and the record and level scene the loads work with; the
    // record comes from the game's services by default. The level scene (none by default) and
    // the popup queue for the loading popup are handed in by the game's start-up scene, and
    // replaced in tests, so this folder needs neither the preloader nor the hub.
    std::filesystem::path catalogFolder;
    std::function<PlayerInfo*()> playerInfo;
    std::function<SceneNames()> currentScene;
    std::function<PopupManager*()> popups;
    // Lets the folders that build from the catalog (fish bodies, item pictures) register
    // their templates and sprites once it is read, before the plain item templates take the
    // paths left over.
    std::function<void(const EquipmentCatalog&)> registerCatalogTemplates;

    void awake() override;

    void onInit();
    // Loads at once, or, when the catalog is not loaded yet and isLoadFromRes is false,
    // frame by frame until it is.
    void LoadLevel();
    void UnloadLevel();

    EnvObjectManager& registry() const { return *registry_; }

private:
    engine::Routine WaitForCatalogThenLoad();
    PopupManager* PopupQueue() const;
    void LoadLevelNow();
    // Reads the saved trees into the loader's eqScene and applies the one-time renewal.
    bool LoadMainPassFromPrefs(PlayerInfo* info, SceneNames scene);
    void RenewPassStruct(PlayerInfo* info, const std::vector<std::shared_ptr<EquipmentPassport1>>& items) const;

    EnvObjectManager* registry_ = nullptr;
    EventFollowerEquipment* follower_ = nullptr;
};

} // namespace game
