/*
 * Loads the level's task list and decides which task the guide shows. Progress is not kept here:
 * counts, completed names and the current step are in the player's record, and the methods reach
 * it afresh at each call. A unit travels from AddUnit, which returns the new count, to
 * TestCompletion and, at the target, to SetStatus, which stores the name and raises the event with
 * the next open task. The task pointers handed out lead into the loaded list and end with the next
 * load.
 */
#include "game/progress/tutorial/Tutorial.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/progress/PlayerInfo.h"
#include "game/progress/Saturating.h"
#include "game/progress/TutorialDataListBinder.h"
#include "game/progress/tutorial/TutorialOnEquipChange.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/FAnalytics.h"
#include "game/services/PlatformSDKs.h"

#include <algorithm>
#include <unordered_set>

namespace game {

PlayerInfo* Tutorial::Record() {
    PlatformSDKs* platform = PlatformSDKs::Instance();
    return platform ? platform->PlayerInfo.get() : nullptr;
}

void Tutorial::LoadTasks() {
    // The list is emptied first, so a failed load leaves no tasks and not those of the load
    // before.
    TutorialDataList = {};
    loadError.clear();
    const std::optional<std::vector<std::uint8_t>> bytes = loadTasks ? loadTasks() : engine::Resources::shared().readBytes("tasks");
    if (!bytes) {
        loadError = "the resource \"tasks\" is missing";
    } else if (TutorialDataListRead read = ReadTutorialDataList(*bytes); !read.ok()) {
        loadError = read.error.describe();
    } else {
        TutorialDataList = std::move(read.list);
    }
    if (!loadError.empty()) engine::Log::error("tutorial: no tasks, " + loadError);
}

void Tutorial::onStart() {
    // The order matters: the companion and the guide both work on the list, so it has to be loaded
    // before either starts.
    LoadTasks();
    if (TutorialOnEquipChange* helper = companion.get()) helper->OnStart(*this);
    PlayerInfo* record = Record();
    // Just a record that has no current step yet gets the first task; a returning player's step is
    // left alone.
    if (record && record->TutorialStepCurrent().empty() && !TutorialDataList.TutorialTask.empty()) {
        record->SetTutorialStepCurrent(TutorialDataList.TutorialTask.front().name);
    }
    // Raised with nullptr too when no tasks loaded, so listeners can clear what they show.
    tutorialStateChanged.raise(GetUncompletedStep());
    isInit = true;
}

const std::vector<std::string>& Tutorial::TutorialStepsList() const {
    static const std::vector<std::string> kNone;
    PlayerInfo* record = Record();
    return record ? record->TutorialStepsList() : kNone;
}

const TutorialData* Tutorial::GetUncompletedStep() const {
    const std::vector<TutorialData>& tasks = TutorialDataList.TutorialTask;
    if (tasks.empty()) return nullptr;
    const std::vector<std::string>& completed = TutorialStepsList();
    // Completed names go into a set so that the search below need not walk the whole record for
    // each task. With tasks A, B and C and A completed, B is found.
    const std::unordered_set<std::string> done(completed.begin(), completed.end());
    const auto open = std::find_if(tasks.begin(), tasks.end(), [&done](const TutorialData& task) { return !done.count(task.name); });
    // Once all tasks are completed the guide falls back to the first one, so nullptr is left to
    // mean an empty list.
    return open != tasks.end() ? &*open : &tasks.front();
}

void Tutorial::SetStatus(const std::string& name) {
    PlayerInfo* record = Record();
    if (!record) return;
    std::vector<std::string>& completed = record->TutorialStepsList();
    // Units go on being counted after the target, so this is reached again for a finished task;
    // the early return keeps the name, the analytics event and the guide's move to a single time.
    if (std::find(completed.begin(), completed.end(), name) != completed.end()) return;
    completed.push_back(name);
    record->SubmitOnDataChangedEvent();
    record->SetTutorialStepCurrent(name);
    if (FAnalytics* analytics = FAnalytics::Instance()) analytics->LogEvent(AnalyticsEvents::TutorialTask(name), "value", 0, false);
    // This comes after the name is stored, since otherwise GetUncompletedStep would return the
    // task just completed.
    tutorialStateChanged.raise(GetUncompletedStep());
}

const TutorialStepCount* Tutorial::Entry(const std::string& name) const {
    PlayerInfo* record = Record();
    if (!record) return nullptr;
    const std::vector<TutorialStepCount>& entries = record->TutorialStepsCount();
    const auto it = std::find_if(entries.begin(), entries.end(), [&name](const TutorialStepCount& entry) { return entry.step == name; });
    return it != entries.end() ? &*it : nullptr;
}

std::int32_t Tutorial::AddUnit(const TutorialData& task) {
    PlayerInfo* record = Record();
    if (!record) return 0;
    std::vector<TutorialStepCount>& entries = record->TutorialStepsCount();
    auto it = std::find_if(entries.begin(), entries.end(), [&task](const TutorialStepCount& entry) { return entry.step == task.name; });
    if (it == entries.end()) {
        // Adding may move the vector's storage and leave the old iterator invalid, hence the new
        // one on the next line.
        entries.push_back({task.name, 1, false});
        it = entries.end() - 1;
    } else {
        it->count = SaturatingAdd(it->count, 1);
    }
    // The count is copied before the event, so the result does not depend on what listeners do to
    // the entries.
    const std::int32_t count = it->count;
    record->SubmitOnDataChangedEvent();
    return count;
}

void Tutorial::TestCompletion(const TutorialData& task, std::int32_t count) {
    // For a target of 3, counts 1 and 2 do nothing and 3 completes the task. The comparison is not
    // an exact match, so a count already past the target completes it as well.
    if (task.cnt == 0 || count >= task.cnt) SetStatus(task.name);
}

} // namespace game
