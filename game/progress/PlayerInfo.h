#pragma once

#include "engine/core/Event.h"
#include "game/progress/PlayerInfoSave.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// Where an amount of experience sits in the level table.
struct UserLevelProgress {
    int level = 0;
    float expLevelGot = 0;       // gained inside the current level
    float currLevelExpTotal = 0; // still missing to the next level; 0 at the top level
    // Fill of the experience bar, 0 to 1; full at the top level.
    float BarFill() const;
};

// The facade over the player's record: every change goes through a setter here (or an
// in-place change followed by SubmitOnDataChangedEvent) and raises the events on which the
// record is saved and the money display refreshes. Nothing is raised before onInit.
class PlayerInfo {
public:
    static constexpr std::size_t kLevelCount = 23;

    game::PlayerInfoSave PlayerInfoSave;
    // Experience thresholds of the levels, compared in single precision.
    const std::array<float, kLevelCount> levelRange;
    bool isInit = false;

    // Class-wide: the record is the one player's; rivals keep theirs in their own items.
    static inline engine::Event<> OnMoneyChanged;
    static inline engine::Event<> OnExperienceChanged;
    static inline engine::Event<> OnDataChanged;

    PlayerInfo();

    std::int32_t Gold() const { return PlayerInfoSave.Gold; }
    void SetGold(std::int32_t value);
    std::int32_t Gems() const { return PlayerInfoSave.Gems; }
    void SetGems(std::int32_t value);
    std::int32_t Experience() const { return PlayerInfoSave.Experience; }
    void SetExperience(std::int32_t value);
    // Saturating changes through the setters above.
    void AddGold(std::int64_t delta);
    void AddGems(std::int64_t delta);
    void AddExperience(std::int64_t delta);
    int UserLevel() const;

    std::int32_t FishesKilled() const { return PlayerInfoSave.FishesKilled; }
    void SetFishesKilled(std::int32_t value) { SetMember(&game::PlayerInfoSave::FishesKilled, value); }
    const std::string& PlayersRating() const { return PlayerInfoSave.PlayersRating; }
    void SetPlayersRating(std::string value) { SetMember(&game::PlayerInfoSave::PlayersRating, std::move(value)); }
    std::int32_t victoryCnt() const { return PlayerInfoSave.victoryCnt; }
    void SetVictoryCnt(std::int32_t value) { SetMember(&game::PlayerInfoSave::victoryCnt, value); }
    std::int32_t spinCnt() const { return PlayerInfoSave.spinCnt; }
    void SetSpinCnt(std::int32_t value) { SetMember(&game::PlayerInfoSave::spinCnt, value); }
    std::int32_t msgFishToFar() const { return PlayerInfoSave.msgFishToFar; }
    void SetMsgFishToFar(std::int32_t value) { SetMember(&game::PlayerInfoSave::msgFishToFar, value); }
    std::int32_t SkipAds() const { return PlayerInfoSave.SkipAds; }
    void SetSkipAds(std::int32_t value) { SetMember(&game::PlayerInfoSave::SkipAds, value); }
    std::int32_t WinCount() const { return PlayerInfoSave.WinCount; }
    void SetWinCount(std::int32_t value) { SetMember(&game::PlayerInfoSave::WinCount, value); }
    std::int32_t LoseCount() const { return PlayerInfoSave.LoseCount; }
    void SetLoseCount(std::int32_t value) { SetMember(&game::PlayerInfoSave::LoseCount, value); }
    std::int32_t DeathCount() const { return PlayerInfoSave.DeathCount; }
    void SetDeathCount(std::int32_t value) { SetMember(&game::PlayerInfoSave::DeathCount, value); }
    std::int32_t RewardedBannerCnt() const { return PlayerInfoSave.RewardedBannerCnt; }
    void SetRewardedBannerCnt(std::int32_t value) { SetMember(&game::PlayerInfoSave::RewardedBannerCnt, value); }
    std::int32_t CurrentLevelCycle() const { return PlayerInfoSave.CurrentLevelCycle; }
    void SetCurrentLevelCycle(std::int32_t value) { SetMember(&game::PlayerInfoSave::CurrentLevelCycle, value); }
    std::int32_t Lake() const { return PlayerInfoSave.Lake; }
    void SetLake(std::int32_t value) { SetMember(&game::PlayerInfoSave::Lake, value); }
    bool isNotFirstStart() const { return PlayerInfoSave.isNotFirstStart; }
    void SetIsNotFirstStart(bool value) { SetMember(&game::PlayerInfoSave::isNotFirstStart, value); }
    bool RenewPassStruct() const { return PlayerInfoSave.RenewPassStruct; }
    void SetRenewPassStruct(bool value) { SetMember(&game::PlayerInfoSave::RenewPassStruct, value); }
    bool SFX() const { return PlayerInfoSave.SFX; }
    void SetSFX(bool value) { SetMember(&game::PlayerInfoSave::SFX, value); }
    const std::string& PlayersData() const { return PlayerInfoSave.PlayersData; }
    void SetPlayersData(std::string value) { SetMember(&game::PlayerInfoSave::PlayersData, std::move(value)); }
    const std::vector<LevelData>& LevelsData() const { return PlayerInfoSave.LevelsData; }
    void SetLevelsData(std::vector<LevelData> value) { SetMember(&game::PlayerInfoSave::LevelsData, std::move(value)); }
    const std::vector<SceneNames>& PickUpList() const { return PlayerInfoSave.PickUpList; }
    void SetPickUpList(std::vector<SceneNames> value) { SetMember(&game::PlayerInfoSave::PickUpList, std::move(value)); }
    const std::string& TutorialStepCurrent() const { return PlayerInfoSave.TutorialStepCurrent; }
    void SetTutorialStepCurrent(std::string value) { SetMember(&game::PlayerInfoSave::TutorialStepCurrent, std::move(value)); }
    // The tutorial lists are changed in place and then submitted, so they are handed out writable.
    std::vector<std::string>& TutorialStepsList() { return PlayerInfoSave.TutorialStepsList; }
    void SetTutorialStepsList(std::vector<std::string> value) { SetMember(&game::PlayerInfoSave::TutorialStepsList, std::move(value)); }
    std::vector<TutorialStepCount>& TutorialStepsCount() { return PlayerInfoSave.TutorialStepsCount; }
    void SetTutorialStepsCount(std::vector<TutorialStepCount> value) { SetMember(&game::PlayerInfoSave::TutorialStepsCount, std::move(value)); }
    void SetSourceLocation(SceneNames value) { SetMember(&game::PlayerInfoSave::SourceLocation, value); }
    void SetEquipmentPassSerrs(std::vector<EquipmentPassSerr> value) { SetMember(&game::PlayerInfoSave::EquipmentPassSerrs, std::move(value)); }

    // The ad-free-until moment as unix seconds. A stored text that does not read as a date
    // and time of the current culture is replaced, unsaved, by one second before now.
    std::int64_t NoAdsDateTime();

    void SubmitOnDataChangedEvent() const { RaiseIfInit(OnDataChanged); }
    void SubmitOnMoneyChangedEvent() const { RaiseIfInit(OnMoneyChanged); }
    void SubmitOnExpChangedEvent() const { RaiseIfInit(OnExperienceChanged); }

    // Sound effects on, then events enabled.
    void onInit();

    UserLevelProgress DetectUserLevelByExp(std::int32_t exp) const;

private:
    template <class M, class V>
    void SetMember(M game::PlayerInfoSave::*member, V&& value) {
        PlayerInfoSave.*member = std::forward<V>(value);
        SubmitOnDataChangedEvent();
    }
    void RaiseIfInit(const engine::Event<>& event) const;
};

} // namespace game
