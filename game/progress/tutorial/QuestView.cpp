/*
 * Builds the quest screen anew at each Show from two sources: the tutorial's task list and the
 * progress entries in the player's record. Show clears the old rows before LoadView creates, fills
 * and counts the new ones. Hide removes the rows and switches the content off at the end of the
 * frame, so a Show in between has to cancel it. ClaimAll pays through the rows where they exist
 * and through the record otherwise, then closes the screen.
 */
#include "game/progress/tutorial/QuestView.h"

#include "engine/core/World.h"
#include "game/flow/GameManager.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/tutorial/QuestItemUI.h"
#include "game/progress/tutorial/Tutorial.h"
#include "game/services/PlatformSDKs.h"
#include "game/sound/SoundManager.h"
#include "game/views/UIView.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// The static empty list lets callers hold a reference and loop over it even when there is no
// platform or record.
const std::vector<TutorialStepCount>& Entries() {
    static const std::vector<TutorialStepCount> kNone;
    PlatformSDKs* platform = PlatformSDKs::Instance();
    return platform && platform->PlayerInfo ? platform->PlayerInfo->TutorialStepsCount() : kNone;
}

const TutorialStepCount* FirstEntry(const std::string& name) {
    const std::vector<TutorialStepCount>& entries = Entries();
    const auto it = std::find_if(entries.begin(), entries.end(), [&name](const TutorialStepCount& entry) { return entry.step == name; });
    return it != entries.end() ? &*it : nullptr;
}

// One entry of that name at the target is enough. A task with a target of 0 still needs an entry,
// so it is not complete until its first unit has been counted.
bool Completed(const TutorialData& task) {
    const std::vector<TutorialStepCount>& entries = Entries();
    return std::any_of(entries.begin(), entries.end(), [&task](const TutorialStepCount& entry) { return entry.step == task.name && entry.count >= task.cnt; });
}

} // namespace

const std::vector<TutorialData>& QuestView::Tasks() const {
    static const std::vector<TutorialData> kNone;
    const GameManager* manager = GameManager::Instance();
    const game::Tutorial* tutorial = manager ? manager->Tutorial.get() : nullptr;
    return tutorial ? tutorial->TutorialDataList.TutorialTask : kNone;
}

void QuestView::Init(UIView& registry) {
    uiView = &registry;
    itemUis.clear();
}

void QuestView::Show() {
    // A hide still waiting for the frame's end would leave the open (pausing) view invisible.
    if (hiding_.running()) stopRoutine(hiding_);
    // Without this, showing a view that is already open would add a second set of rows under the
    // first.
    DestroyRows();
    if (content) content->setActive(true);
    LoadView();
}

void QuestView::Hide() {
    hiding_ = startRoutine(HideRoutine());
}

engine::Routine QuestView::HideRoutine() {
    DestroyRows();
    co_await engine::end_of_frame();
    if (content) content->setActive(false);
}

void QuestView::DestroyRows() {
    // The handles may be empty, if a row was destroyed elsewhere, so each is tested before use.
    for (const auto& row : itemUis) {
        if (!row) continue;
        row->object().setActive(false); // out of the layout now; destroyed at the frame's end
        object().world().destroy(&row->object());
    }
    itemUis.clear();
}

void QuestView::Close() {
    if (uiView) uiView->HideView(EquipViewTypes::Quest);
}

void QuestView::LoadView() {
    const std::vector<TutorialData>& tasks = Tasks();
    int completed = 0;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const TutorialData& task = tasks[i];
        QuestItemUI* row = container && _questItemUiPref ? _questItemUiPref(*container) : nullptr;
        // Without a container or a template no row can be built, and the loop ends. The totals
        // below then cover just the rows that were made.
        if (!row) break;
        // The count and the claimed mark come from the first entry of that name, the same one that
        // PayReward will mark.
        const TutorialStepCount* entry = FirstEntry(task.name);
        const bool done = Completed(task);
        // The bool adds 1 or 0.
        completed += done;
        row->Init(task.name, task.cnt, entry ? entry->count : 0, done, entry && entry->isClaimed, static_cast<int>(i), task.rewarded);
        itemUis.emplace_back(row);
    }
    const int rows = static_cast<int>(itemUis.size());
    if (completedQuestsTxt) completedQuestsTxt->text = "(" + std::to_string(completed) + "/" + std::to_string(rows) + ")";
    // With 3 of 12 tasks completed the bar fills to 0.25; with no rows it stays empty rather than
    // dividing by zero.
    if (totalComplete) totalComplete->fillAmount = rows > 0 ? static_cast<float>(completed) / static_cast<float>(rows) : 0.0f;
}

void QuestView::ClaimAll() {
    for (const TutorialData& task : Tasks()) {
        const TutorialStepCount* entry = FirstEntry(task.name);
        // Tasks without an entry, short of their target or already claimed are passed over, so
        // pressing the button again pays nothing twice.
        if (!entry || entry->count < task.cnt || entry->isClaimed) continue;
        // Rows are matched by task name and not by position, and empty handles are skipped.
        const auto row = std::find_if(itemUis.begin(), itemUis.end(), [&task](const auto& item) { return item && item->_name == task.name; });
        // ClaimBtn also repaints the row, which a direct payment would not do.
        if (row != itemUis.end()) (*row)->ClaimBtn();
        else QuestItemUI::PayReward(task.name, task.rewarded);
    }
    SoundManager::PlaySound(SoundsTitles::money);
    Close();
}

} // namespace game
