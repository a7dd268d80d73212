#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/SingletonComponent.h"
#include "game/views/EquipViewTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::render {
class FollowCamera;
}

namespace game {

class FishSpawner;
class GamePlayUI;
class PopupManager;
class UIView;
class ChangePlayerView;
namespace Kestrow {
class KestrowInputs;
class UICanvasControllerInput;
}
class PlayerController;
class PlayerParams;
class Level;
class PlayerHealth;
class Shooting;
class ISpeargun;
class TerrainRearranger;
class NPCController;
class ResultView;
class Tournament;
class Tutorial;
struct EquipmentPassport1;

// The hub of a level: holds the main components so any part of the game reaches them
// through GameManager::Instance(), runs the level start-up, and keeps the pause flag.
class GameManager final : public engine::SingletonComponent<GameManager> {
public:
    engine::Handle<UIView> UiView;
    engine::Handle<GamePlayUI> GamePlayUi; // set by LoadLevel from the registry
    engine::Handle<engine::Object> player;
    engine::Handle<PopupManager> popupManager;
    engine::Handle<FishSpawner> fishSpawner;
    engine::Handle<game::Shooting> Shooting;
    engine::Handle<engine::render::FollowCamera> _followCamera;
    engine::Handle<engine::Object> MainCamera;
    engine::Handle<Kestrow::UICanvasControllerInput> _UiCanvasControllerInput;
    engine::Handle<PlayerController> playerController;
    engine::Handle<game::ChangePlayerView> ChangePlayerView;
    engine::Handle<PlayerParams> playersParams;
    engine::Handle<PlayerHealth> playerHealth;
    engine::Handle<game::Level> Level;
    bool isUpperWater = true;
    engine::Handle<engine::Object> NPCContainer;
    engine::Handle<game::TerrainRearranger> TerrainRearranger;
    engine::Handle<game::Tournament> tournament;
    engine::Handle<game::ResultView> ResultView;
    engine::Handle<game::Tutorial> Tutorial;
    // The rivals of the lake, filled by the tournament.
    std::vector<engine::Handle<NPCController>> npcControllers;
    engine::Handle<Kestrow::KestrowInputs> _input;
    bool isPaused = false;
    bool isInit = false;

    // Saving has failed this long before the player is told; shorter troubles pass unseen.
    static constexpr double kSaveFailureToldAfter = 3.0;

    // World height of the water surface.
    static constexpr float waterLevel = 50.3f;
    // The fish spawner is handed its own, different water level.
    static constexpr float kSpawnerWaterLevel = 57.0f;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void onStart();
    // Level start-up; run by the preloader at game start and after each level scene load.
    engine::Routine LoadLevel();
    void UnloadLevel();
    void IsUpperWater(bool value) { isUpperWater = value; }
    // The level's equipment is ready: the fish spawner starts and fills the player's lake.
    void OnLoadMainAssets();
    // Hides every registered view directly, leaving the registry's list as it is.
    void HideView();
    void OnSimpleViewOpenedType(EquipViewTypes type, bool pause);

    // What the lake asks of the diver, so the world's code needs neither the player's nor the
    // speargun's types.
    bool IsDiverDead() const;
    void BiteDiver(float damage);
    // The level is left: the diver and the view go back to the boat with full air, and the
    // speargun lets go of its fish.
    void ReturnDiverToBoat();
    // What the speargun's wear asks of the diver, so the equipment's code needs neither the
    // player's nor the speargun's types: the item in the hand (a speargun or the bare hand),
    // taking an item off, and taking the speargun's model out of the hand.
    std::shared_ptr<EquipmentPassport1> DiverHeldItem() const;
    void PutOffDiverItem(const std::shared_ptr<EquipmentPassport1>& item);
    void DestroyDiverHarpoon();

    int completedLevelStartups() const { return completedLevelStartups_; }
    // The speargun as the diver sees it, for the player's code, which knows no speargun internals.
    ISpeargun* Speargun() const;

private:
    void OnBackKey();
    // An inventory refusal (no room) told as a middle tip.
    void ShowMiddleTip(const std::string& key);
    // Once a run: the save, or part of it, could not be read; a copy was kept.
    void TellOfUnreadableRecord();
    // Once when saving has failed for a while, and once when it works again.
    void TellOfSaving();
    // A popup titled by `titleKey`, its text under titleKey + " desc"; false when no popup
    // can be shown yet.
    bool TellOfStore(const std::string& titleKey);

    int completedLevelStartups_ = 0;
    engine::Subscription loadMainAssetsSubscription_;
    engine::Subscription viewOpened_;
    bool corruptRecordTold_ = false;
    bool saveFailureTold_ = false;
    engine::Subscription upperWaterSubscription_;
    engine::Subscription boatDiveWaterSubscription_;
    engine::Subscription middleTipSubscription_;
};

} // namespace game
