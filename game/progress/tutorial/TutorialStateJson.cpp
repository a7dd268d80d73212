/*
 * Registers a function that describes the tutorial as JSON. It captures nothing and finds the game
 * manager and its tutorial at each call, so it follows a level change without being registered
 * again.
 */
#include "game/progress/tutorial/TutorialStateJson.h"

#include "engine/automation/Automation.h"
#include "game/flow/GameManager.h"
#include "game/progress/tutorial/Tutorial.h"

#include <nlohmann/json.hpp>

namespace game {

void AddTutorialState(engine::Automation& automation) {
    automation.addState("tutorial", []() -> nlohmann::ordered_json {
        using Json = nlohmann::ordered_json;
        const GameManager* manager = GameManager::Instance();
        const Tutorial* tutorial = manager ? manager->Tutorial.get() : nullptr;
        // Without a tutorial the whole member is null, which differs from a tutorial with an empty
        // task list.
        if (!tutorial) return Json();
        Json tasks = Json::array();
        for (const TutorialData& task : tutorial->TutorialDataList.TutorialTask) {
            tasks.push_back({{"name", task.name}, {"cnt", task.cnt}, {"rewarded", task.rewarded}});
        }
        // With all tasks completed this is the first task again, so a guide name alone does not
        // mean that something is still open.
        const TutorialData* guide = tutorial->GetUncompletedStep();
        return {{"isInit", tutorial->isInit},
                {"tasks", std::move(tasks)},
                {"guide", guide ? Json(guide->name) : Json()},
                {"error", tutorial->loadError.empty() ? Json() : Json(tutorial->loadError)}};
    });
}

} // namespace game
