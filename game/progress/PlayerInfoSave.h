#pragma once

#include "engine/store/RecordTableFwd.h"
#include "game/flow/SceneNames.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The saved equipment tree of one level scene.
struct LevelData {
    SceneNames Scene = SceneNames::Level1;
    std::string Data; // JSON text of the scene's equipment tree

    bool operator==(const LevelData&) const = default;
    static const engine::RecordTable<LevelData>& fields();
};

// A reserved (item kind, worn state) pair, carried from load to save unchanged. Both are
// the integer values of the equipment enumerations.
struct EquipmentPassSerr {
    std::int32_t equipmentType = 0;
    std::int32_t state = 0;

    bool operator==(const EquipmentPassSerr&) const = default;
    static const engine::RecordTable<EquipmentPassSerr>& fields();
};

// Progress and claim state of one tutorial task.
struct TutorialStepCount {
    std::string step;
    std::int32_t count = 0;
    bool isClaimed = false;

    bool operator==(const TutorialStepCount&) const = default;
    static const engine::RecordTable<TutorialStepCount>& fields();
};

// All lasting progress of the player, saved as one JSON object under "PLAYER_DATA". The
// members are the JSON members, in this order; reserved ones are kept at zero so the stored
// object keeps its shape. Every member defaults to its zero value, as a new record has it.
struct PlayerInfoSave {
    std::string playerName;  // reserved
    std::int32_t Gold = 0;
    std::int32_t Crystals = 0; // reserved
    std::int32_t Gems = 0;
    std::int32_t Experience = 0;
    std::int32_t victoryCnt = 0;
    std::int32_t spinCnt = 0;
    std::int32_t ads = 0; // reserved
    std::int32_t DeathCount = 0;
    std::int32_t SkipAds = 0;
    bool isNotFirstStart = false;
    bool RenewPassStruct = false;
    std::string NoAdsDateTime;
    std::string PlayersRating; // JSON text of the tournament rating
    bool isPickUpLoaded = false; // reserved
    std::vector<LevelData> LevelsData;
    std::vector<EquipmentPassSerr> EquipmentPassSerrs;
    std::string PlayersData; // JSON text of the diver's own equipment tree
    std::vector<SceneNames> PickUpList;
    SceneNames SourceLocation = SceneNames::Level1;
    std::int32_t totalItemSpaw = 0; // reserved
    bool isHelpArmFightPressed = false; // reserved
    std::int32_t FishesKilled = 0;
    std::int32_t msgFishToFar = 0;
    bool SFX = false;
    std::int32_t WinCount = 0;
    std::int32_t LoseCount = 0;
    std::int32_t RewardedBannerCnt = 0;
    std::int32_t CurrentLevelCycle = 0;
    std::int32_t Lake = 0;
    std::string TutorialStepCurrent;
    std::vector<std::string> TutorialStepsList;
    std::vector<TutorialStepCount> TutorialStepsCount;
    std::int32_t LevelStep = 0; // reserved; a level-step value

    bool operator==(const PlayerInfoSave&) const = default;
    static const engine::RecordTable<PlayerInfoSave>& fields();
};

} // namespace game
