/*
 * Fills one task's row and pays its reward. Init puts the row in one of three states: claimable,
 * in progress or claimed. The claim buttons go through PayReward, which checks the player's record
 * rather than the row, and ReloadItem then repaints the row from that same record. The doubled
 * reward arrives later through a callback, which may outlive the row.
 */
#include "game/progress/tutorial/QuestItemUI.h"

#include "game/localization/LocalizationManager.h"
#include "game/progress/PlayerInfo.h"
#include "game/services/IAdsManager.h"
#include "game/services/PlatformSDKs.h"
#include "game/sound/SoundManager.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace game {

namespace {

// The pattern must hold "{0}": without it find returns npos and replace throws std::out_of_range.
// "+{0}" with 50 gives "+50".
std::string Format(std::string_view pattern, std::int64_t a) {
    std::string out(pattern);
    out.replace(out.find("{0}"), 3, std::to_string(a));
    return out;
}

// Gives nullptr without a platform, a record or an entry of that name. The pointer leads into the
// record's own vector, so writes through it change the record, and it must not be kept while
// entries may be added.
TutorialStepCount* Entry(const std::string& name) {
    PlatformSDKs* platform = PlatformSDKs::Instance();
    if (!platform || !platform->PlayerInfo) return nullptr;
    std::vector<TutorialStepCount>& entries = platform->PlayerInfo->TutorialStepsCount();
    const auto it = std::find_if(entries.begin(), entries.end(), [&name](const TutorialStepCount& entry) { return entry.step == name; });
    return it != entries.end() ? &*it : nullptr;
}

void Show(const engine::Handle<engine::Object>& part, bool shown) {
    if (part) part->setActive(shown);
}

} // namespace

void QuestItemUI::Init(const std::string& name, std::int32_t count, std::int32_t countCurrent, bool isCompleted, bool isClaimed,
                       int _order, std::int32_t _reward) {
    _name = name;
    order = _order;
    reward = _reward;
    const LocalizationManager* localization = LocalizationManager::Instance();
    if (title) title->text = localization ? localization->GetLocalizedValue(name) : name;
    // Rows are numbered from 0, so the first row takes oddColor and the second evenColor.
    if (bg) bg->color = order % 2 == 0 ? oddColor : evenColor;
    if (rewardCount) rewardCount->text = Format("+{0}", reward);
    // Everything is hidden first, so a row filled a second time keeps no part of its former state.
    for (const auto* part : {&buttons, &progress, &complete, &completePanel}) Show(*part, false);
    if (isCompleted && !isClaimed) {
        Show(buttons, true);
        if (bg) bg->color = completedColor;
    } else if (!isCompleted) {
        Show(progress, true);
        // A target of 0 becomes 1, which avoids dividing by zero: a task without units then reads
        // "0/1". With 3 of 4 units the bar fills to 0.75.
        const std::int32_t target = std::max(count, 1);
        if (progressSlider) progressSlider->fillAmount = std::clamp(static_cast<float>(countCurrent) / static_cast<float>(target), 0.0f, 1.0f);
        if (progressTxt) progressTxt->text = std::to_string(countCurrent) + "/" + std::to_string(target);
    } else {
        Show(complete, true);
        Show(completePanel, true);
    }
}

bool QuestItemUI::PayReward(const std::string& name, std::int32_t amount) {
    TutorialStepCount* entry = Entry(name);
    if (!entry || entry->isClaimed) return false;
    // Entry has just found the entry in this record, so neither pointer can be null here.
    PlayerInfo& record = *PlatformSDKs::Instance()->PlayerInfo;
    // The mark is set before the change event and the gold, so a second call for the same task,
    // even from a listener, returns false.
    entry->isClaimed = true;
    record.SubmitOnDataChangedEvent();
    record.AddGold(amount);
    SoundManager::PlaySound(SoundsTitles::money);
    return true;
}

void QuestItemUI::ClaimBtn() {
    PayReward(_name, reward);
    ReloadItem();
}

void QuestItemUI::ClaimBtnx2() {
    IAdsManager* ads = IAdsManager::instance;
    if (!ads) return;
    // The row may be gone when the advertisement ends: the reward then goes through the record.
    ads->ShowRewarded([row = engine::Handle<QuestItemUI>(this), name = _name, amount = static_cast<std::int64_t>(reward) * 2] {
        // A row that still exists pays and repaints itself. Otherwise the captured name and amount
        // are enough, since PayReward is static and needs no row.
        if (QuestItemUI* item = row.get()) return item->ClaimX2Apply();
        PayReward(name, static_cast<std::int32_t>(std::min<std::int64_t>(amount, INT32_MAX)));
    });
}

void QuestItemUI::ClaimX2Apply() {
    // The doubling is done in 64 bits and then capped: a reward of 1,500,000,000 would give
    // 3,000,000,000, which does not fit, so 2,147,483,647 is paid.
    PayReward(_name, static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(reward) * 2, INT32_MAX)));
    ReloadItem();
}

void QuestItemUI::ReloadItem() {
    // Whatever paid it, the row now shows what the record holds.
    const TutorialStepCount* entry = Entry(_name);
    // An entry still unclaimed keeps its buttons, so the row turns to claimed on the record's word
    // and not on the click alone.
    if (entry && !entry->isClaimed) return;
    ShowClaimed();
}

void QuestItemUI::ShowClaimed() {
    Show(buttons, false);
    Show(progress, false);
    Show(complete, true);
    Show(completePanel, true);
    if (bg) bg->color = completedColor;
}

} // namespace game
