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
class EquipmentControllerExtensions;
class EventFollowerEquipment;
class LoaderEquipment;
class PlayerInfo;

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
    // game's services by default, replaced in tests.
    std::filesystem::path catalogFolder;
    std::function<PlayerInfo*()> playerInfo;
    std::function<SceneNames()> currentScene;

    void awake() override;

    void onInit();
    // Loads at once, or, when the catalog is not loaded yet and isLoadFromRes is false,
    // frame by frame until it is.
    void LoadLevel();
    void UnloadLevel();

    EnvObjectManager& registry() const { return *registry_; }

private:
    engine::Routine WaitForCatalogThenLoad();
    void LoadLevelNow();
    // Reads the saved trees into the loader's eqScene and applies the one-time renewal.
    bool LoadMainPassFromPrefs(PlayerInfo* info, SceneNames scene);
    void RenewPassStruct(PlayerInfo* info, const std::vector<std::shared_ptr<EquipmentPassport1>>& items) const;

    EnvObjectManager* registry_ = nullptr;
    EventFollowerEquipment* follower_ = nullptr;
};

} // namespace game
