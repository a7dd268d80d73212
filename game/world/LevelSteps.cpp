/*
 * Runs a small state machine that leads the player from catches through a chain of screens and
 * back. Two events drive it: a catch can open the victory screen, and each closed screen starts a
 * routine that, at the end of the frame, opens the next. The shared state is levelStep, which says
 * which screen's closing is awaited, and the cycle number in the player's record, which picks the
 * catch target and the branches of the chain. A closed screen moves things on only if it is the
 * awaited one.
 */
#include "game/world/LevelSteps.h"

#include "game/flow/GameManager.h"
#include "game/progress/PlayerInfo.h"
#include "game/services/FAnalytics.h"
#include "game/services/IAdsManager.h"
#include "game/services/PlatformSDKs.h"
#include "game/sound/SoundManager.h"
#include "game/views/UIView.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

PlayerInfo* StepsRecord() {
    PlatformSDKs* platform = PlatformSDKs::Instance();
    return platform ? platform->PlayerInfo.get() : nullptr;
}

// Opens a screen through the registry; false when the game has no such screen.
bool ShowView(EquipViewTypes type) {
    GameManager* manager = GameManager::Instance();
    UIView* views = manager ? manager->UiView.get() : nullptr;
    // Looked up before showing, so the caller learns that a screen is missing and can fall back to
    // shooting.
    if (!views || !views->Find(type)) return false;
    views->ShowView(type);
    return true;
}

} // namespace

// These names become part of the analytics event names, so renaming one here changes what is
// logged.
std::string_view LevelStepName(LevelSteps::LevelStep step) {
    using Step = LevelSteps::LevelStep;
    switch (step) {
    case Step::ShootFish: return "ShootFish";
    case Step::OpenVictory: return "OpenVictory";
    case Step::OpenUpgrade: return "OpenUpgrade";
    case Step::OpenFishingPond: return "OpenFishingPond";
    case Step::OpenQuest: return "OpenQuest";
    case Step::OpenShop: return "OpenShop";
    case Step::OpenLakes: return "OpenLakes";
    case Step::None: return "None";
    }
    // Reached only by a value outside the enum; the switch has no default, which lets the compiler
    // point out a step added without a name.
    return "None";
}

void LevelSteps::awake() {
    listenWhileEnabled(Shooting::GetFish, [this](const Shooting::Item& catcher, const Shooting::Item& fish, int experience) {
        GetFish(catcher, fish, experience);
    });
    listenWhileEnabled(UIView::onSimpleViewOpenedType, [this](EquipViewTypes type, bool isOpen) { OnSimpleViewOpenedType(type, isOpen); });
}

int LevelSteps::GetSumm() const {
    const PlayerInfo* record = StepsRecord();
    // The clamp keeps the loop inside the table: a cycle past its end sums every entry, and no
    // record sums nothing. In cycle 2 the result is 3 + 6 = 9.
    const int cycles = record ? std::clamp(record->CurrentLevelCycle(), 0, static_cast<int>(fishCnt.size())) : 0;
    int sum = 0;
    for (int i = 0; i < cycles; ++i) sum += fishCnt[static_cast<std::size_t>(i)];
    return sum;
}

// The catch is only the trigger; the count comes from the record's running total. In cycle 1 the
// sum of earlier cycles is 3 and the cycle needs 6, so victory opens once the total is 9 or more.
void LevelSteps::GetFish(const Shooting::Item&, const Shooting::Item&, int) {
    PlayerInfo* record = StepsRecord();
    if (!record || levelStep != LevelStep::ShootFish) return;
    const int cycle = record->CurrentLevelCycle();
    if (cycle < 0 || cycle >= static_cast<int>(fishCnt.size())) return;
    // Reached or passed: a milestone met while the steps were elsewhere opens at the next catch.
    if (record->FishesKilled() - GetSumm() < fishCnt[static_cast<std::size_t>(cycle)]) return;
    // Without a victory screen there is nothing to close, so the steps stay at shooting.
    levelStep = ShowView(EquipViewTypes::Victory) ? LevelStep::OpenVictory : LevelStep::ShootFish;
    // The cycle moves on even when no victory screen exists, or the same target would be met again
    // at every further catch. By the time the victory screen closes, the record therefore holds
    // the next cycle.
    record->SetCurrentLevelCycle(cycle + 1);
}

void LevelSteps::OnSimpleViewOpenedType(EquipViewTypes type, bool isOpen) {
    const PlayerInfo* record = StepsRecord();
    if (FAnalytics* analytics = FAnalytics::Instance()) {
        const int cycle = record ? record->CurrentLevelCycle() : 0;
        // Logged for openings and closings alike, before this closing moves the step: closing the
        // first victory screen gives "OpenVictory_1".
        analytics->LogEvent(std::string(LevelStepName(levelStep)) + "_" + std::to_string(cycle), "", "", false);
    }
    // The next screen is opened from a routine and not from inside this callback, which is still
    // reporting the closing.
    if (!isOpen) startRoutine(NextStepDelay(type));
}

// The screen opens before the step moves on, so its opening is reported under the step
// before. A screen the game lacks ends the round: back to shooting, rather than waiting for
// a screen that never closes.
void LevelSteps::Next(EquipViewTypes screen, LevelStep step) { levelStep = ShowView(screen) ? step : LevelStep::ShootFish; }

// The type is taken by value so that it outlives the wait. Each case first compares the step, so a
// screen the player opened and closed on his own does not push the chain along.
engine::Routine LevelSteps::NextStepDelay(EquipViewTypes type) {
    co_await engine::end_of_frame();
    const PlayerInfo* record = StepsRecord();
    const int c = record ? record->CurrentLevelCycle() : 0;
    switch (type) {
    case EquipViewTypes::Victory:
        if (levelStep != LevelStep::OpenVictory) break;
        // The cycle was already raised at victory, so the first three victories arrive here as 1,
        // 2 and 3 and pass through the fishing pond; from the fourth on it is left out.
        if (c < 4) Next(EquipViewTypes::FishingPond, LevelStep::OpenFishingPond);
        else Next(EquipViewTypes::Quest, LevelStep::OpenQuest);
        SoundManager::PlayMusic(SoundsTitles::menuMusic);
        if (IAdsManager* ads = IAdsManager::instance; ads && ads->isInterstitialReady()) ads->ShowInterstitial("", false);
        break;
    case EquipViewTypes::FishingPond:
        if (levelStep != LevelStep::OpenFishingPond) break;
        Next(EquipViewTypes::Quest, LevelStep::OpenQuest);
        break;
    case EquipViewTypes::Quest:
        if (levelStep != LevelStep::OpenQuest) break;
        // Only the second victory of the game brings the shop in; after the others the quests lead
        // straight to the lakes.
        if (c == 2) Next(EquipViewTypes::Shop, LevelStep::OpenShop);
        else Next(EquipViewTypes::Lakes, LevelStep::OpenLakes);
        break;
    case EquipViewTypes::Shop:
        if (levelStep != LevelStep::OpenShop) break;
        Next(EquipViewTypes::Lakes, LevelStep::OpenLakes);
        break;
    case EquipViewTypes::Lakes:
        // The end of the chain: from here catches count towards a victory again, as GetFish
        // ignores them in any other step.
        if (levelStep == LevelStep::OpenLakes) levelStep = LevelStep::ShootFish;
        break;
    default: break;
    }
}

} // namespace game
