#pragma once

#include "unit/game/InterfaceFixture.h"

#include "game/progress/PlayerInfo.h"
#include "game/progress/tutorial/Tutorial.h"
#include "game/progress/tutorial/TutorialOnEquipChange.h"
#include "game/services/PlatformSDKs.h"

#include <string>
#include <vector>

namespace game::testing {

// The booted game with a task list of the test's own in its tutorial.
class TutorialFixture : public InterfaceFixture {
protected:
    Tutorial& Tasks() { return *Manager().Tutorial; }
    TutorialOnEquipChange& Counter() { return *Tasks().companion; }
    PlayerInfo& Record() { return *PlatformSDKs::Instance()->PlayerInfo; }

    // Restarts the tutorial on these tasks, with this progress in the record, and points the
    // guide at them.
    void Use(std::vector<TutorialData> tasks, std::vector<TutorialStepCount> entries = {}, std::vector<std::string> completed = {}) {
        Record().PlayerInfoSave.TutorialStepsCount = std::move(entries);
        Record().PlayerInfoSave.TutorialStepsList = std::move(completed);
        Record().SubmitOnDataChangedEvent();
        Tasks().onStart();
        Tasks().TutorialDataList.TutorialTask = std::move(tasks);
        Tutorial::tutorialStateChanged.raise(Tasks().GetUncompletedStep());
    }
    const TutorialStepCount* Entry(const std::string& name) { return Tasks().Entry(name); }
    int Count(const std::string& name) {
        const TutorialStepCount* entry = Entry(name);
        return entry ? entry->count : 0;
    }
    bool Completed(const std::string& name) {
        const auto& list = Record().TutorialStepsList();
        return std::find(list.begin(), list.end(), name) != list.end();
    }
};

} // namespace game::testing
