/*
 * Ties the members of the saved records to the names they are stored under. Each fields() builds
 * its table on the first call and hands out the same one afterwards, so references to it stay
 * valid. The player's record holds lists of the three smaller records, whose tables describe the
 * elements. The names are the stored format: changing one cuts the link to data already saved
 * under it.
 */
#include "game/progress/PlayerInfoSave.h"
#include "engine/store/RecordTable.h"

namespace game {

using engine::field;

const engine::RecordTable<LevelData>& LevelData::fields() {
    // The name string and the member pointer are separate, so a C++ member can be renamed without
    // touching saved data as long as the string stays.
    static const engine::RecordTable<LevelData> table{
        field("Scene", &LevelData::Scene),
        field("Data", &LevelData::Data),
    };
    return table;
}

const engine::RecordTable<EquipmentPassSerr>& EquipmentPassSerr::fields() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const engine::RecordTable<EquipmentPassSerr> table{
        field("equipmentType", &EquipmentPassSerr::equipmentType),
        field("state", &EquipmentPassSerr::state),
    };
    return table;
}

const engine::RecordTable<TutorialStepCount>& TutorialStepCount::fields() {
    static const engine::RecordTable<TutorialStepCount> table{
        field("step", &TutorialStepCount::step),
        field("count", &TutorialStepCount::count),
        field("isClaimed", &TutorialStepCount::isClaimed),
    };
    return table;
}

const engine::RecordTable<PlayerInfoSave>& PlayerInfoSave::fields() {
    using S = PlayerInfoSave;
    // The rows follow the member order of the struct, reserved members included, to keep the shape
    // of the stored object. A member added to the struct needs a row here as well: the compiler
    // does not notice a missing one, and the defaulted comparison would still count the member
    // although the table does not know it.
    static const engine::RecordTable<S> table{
        field("playerName", &S::playerName),
        field("Gold", &S::Gold),
        field("Crystals", &S::Crystals),
        field("Gems", &S::Gems),
        field("Experience", &S::Experience),
        field("victoryCnt", &S::victoryCnt),
        field("spinCnt", &S::spinCnt),
        field("ads", &S::ads),
        field("DeathCount", &S::DeathCount),
        field("SkipAds", &S::SkipAds),
        field("isNotFirstStart", &S::isNotFirstStart),
        field("RenewPassStruct", &S::RenewPassStruct),
        field("NoAdsDateTime", &S::NoAdsDateTime),
        field("PlayersRating", &S::PlayersRating),
        field("isPickUpLoaded", &S::isPickUpLoaded),
        field("LevelsData", &S::LevelsData),
        field("EquipmentPassSerrs", &S::EquipmentPassSerrs),
        field("PlayersData", &S::PlayersData),
        field("PickUpList", &S::PickUpList),
        field("SourceLocation", &S::SourceLocation),
        field("totalItemSpaw", &S::totalItemSpaw),
        field("isHelpArmFightPressed", &S::isHelpArmFightPressed),
        field("FishesKilled", &S::FishesKilled),
        field("msgFishToFar", &S::msgFishToFar),
        field("SFX", &S::SFX),
        field("WinCount", &S::WinCount),
        field("LoseCount", &S::LoseCount),
        field("RewardedBannerCnt", &S::RewardedBannerCnt),
        field("CurrentLevelCycle", &S::CurrentLevelCycle),
        field("Lake", &S::Lake),
        field("TutorialStepCurrent", &S::TutorialStepCurrent),
        field("TutorialStepsList", &S::TutorialStepsList),
        field("TutorialStepsCount", &S::TutorialStepsCount),
        field("LevelStep", &S::LevelStep),
    };
    return table;
}

} // namespace game
