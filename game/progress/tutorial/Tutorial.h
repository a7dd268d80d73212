#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/progress/TutorialDataList.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

class PlayerInfo;
class TutorialOnEquipChange;
struct TutorialStepCount;

// The tutorial tasks of the level: the list, the completion rule and the guide's task.
// Progress lives in the player's record only, so the list is reloaded at every level load.
class Tutorial final : public engine::Component {
public:
    game::TutorialDataList TutorialDataList;
    bool isInit = false;
    // Why the last load found no tasks ("tasks" missing or malformed), empty when it read.
    std::string loadError;
    engine::Handle<TutorialOnEquipChange> companion;
    // Where the "tasks" bytes come from; the shipped resource unless a test sets it.
    std::function<std::optional<std::vector<std::uint8_t>>()> loadTasks;

    // The task the guide should show now; nullptr only when there are no tasks. Class-wide:
    // one tutorial runs at a time.
    static inline engine::Event<const TutorialData*> tutorialStateChanged;

    // Every level load, after the equipment: load the list, start the companion, point the
    // guide at the first open task.
    void onStart();
    // The first task not completed yet, else the first task; nullptr with no tasks.
    const TutorialData* GetUncompletedStep() const;
    // Completes a task once: its name is stored, it becomes the current step, the analytics
    // event goes out and the guide moves on.
    void SetStatus(const std::string& name);
    // The record's completed names (empty without a record).
    const std::vector<std::string>& TutorialStepsList() const;

    // One more unit for a task, saturating; returns its new count (0 without a record).
    std::int32_t AddUnit(const TutorialData& task);
    // Completes the task when its count has reached its target (any count for a target of 0).
    void TestCompletion(const TutorialData& task, std::int32_t count);
    // The first progress entry of a task, or nullptr.
    const TutorialStepCount* Entry(const std::string& name) const;

private:
    void LoadTasks();
    static PlayerInfo* Record();
};

} // namespace game
