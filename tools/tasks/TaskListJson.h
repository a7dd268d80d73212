#pragma once

#include "game/progress/TutorialDataListBinder.h"
#include "tools/tasks/PackedTask.h"

#include <string>
#include <string_view>

namespace tools {

struct TaskListParse {
    PackedTaskList tasks;
    std::string error; // empty when the list is sound
};

// The authored task list (content/tasks.json). Refused: malformed JSON, unknown members,
// duplicate names, kinds or categories the catalog does not know, and a list without one of
// the tasks that game events name exactly.
TaskListParse ParseTaskList(std::string_view json);

// {"TutorialTask": [{"name", "cnt", "rewarded", "equipmentType", "equipmentCategory"}, ...]},
// a null string as null.
std::string TaskListJson(const game::TutorialDataListRead& read);

} // namespace tools
