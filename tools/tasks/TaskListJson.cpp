/*
 * Turns task list JSON into packed tasks and prints a list read from the binary form as JSON.
 * ParseTaskList checks the outer shape, passes each array element to ParseTask, then applies the
 * rules that span tasks: no repeated name and no required name absent. The first fault ends
 * parsing and drops the tasks gathered so far. Faults travel as text, with an empty string meaning
 * success, so callers test the error before using the tasks.
 */
#include "tools/tasks/TaskListJson.h"

#include "game/equipment/EquipmentCategory.h"
#include "game/equipment/EquipmentType.h"
#include "game/progress/TutorialTaskNames.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <set>

namespace tools {

namespace {

using Json = nlohmann::ordered_json;

// A missing or null member leaves out untouched and still succeeds; an empty string is stored as a
// value.
bool OptionalString(const Json& task, const char* member, std::optional<std::string>& out, std::string& error) {
    const auto it = task.find(member);
    if (it == task.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string(member) + " is not a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool Count(const Json& task, const char* member, std::int32_t& out, std::string& error) {
    const auto it = task.find(member);
    if (it == task.end()) return true;
    // A float such as 2.0 and an explicit null are refused. The range is tested in 64 bits, so the
    // cast below cannot cut a value short.
    if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > INT32_MAX) {
        error = std::string(member) + " is not a whole number from 0 to 2147483647";
        return false;
    }
    out = static_cast<std::int32_t>(it->get<std::int64_t>());
    return true;
}

// Returns the tail of a message that ParseTaskList begins with, say, "task 3 ", or an empty string
// if the task is accepted.
std::string ParseTask(const Json& task, PackedTask& out) {
    if (!task.is_object()) return "is not an object";
    static const std::set<std::string> kMembers{"name", "cnt", "rewarded", "equipmentType", "equipmentCategory"};
    // Without this check a misspelt member would be skipped in silence, since the readers below
    // accept a missing one.
    for (const auto& [key, value] : task.items()) {
        if (!kMembers.count(key)) return "has an unknown member \"" + key + "\"";
    }
    std::string error;
    if (!OptionalString(task, "name", out.name, error) || !Count(task, "cnt", out.cnt, error) || !Count(task, "rewarded", out.rewarded, error) ||
        !OptionalString(task, "equipmentType", out.equipmentType, error) || !OptionalString(task, "equipmentCategory", out.equipmentCategory, error)) {
        return error;
    }
    if (!out.name || out.name->empty()) return "has no name";
    const auto kind = out.equipmentType ? game::EquipmentTypeFromName(*out.equipmentType) : std::nullopt;
    // Leaving the member out is allowed, but a name that maps to None is refused like one the
    // lookup does not know.
    if (out.equipmentType && (!kind || *kind == game::EquipmentType::None)) return "names an unknown kind \"" + *out.equipmentType + "\"";
    const auto category = out.equipmentCategory ? game::EquipmentCategoryFromName(*out.equipmentCategory) : std::nullopt;
    if (out.equipmentCategory && (!category || *category == game::EquipmentCategory::None)) {
        return "names an unknown category \"" + *out.equipmentCategory + "\"";
    }
    return {};
}

Json NullableString(const std::string& value, bool isNull) { return isNull ? Json() : Json(value); }

} // namespace

TaskListParse ParseTaskList(std::string_view text) {
    TaskListParse parse;
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) return {{}, "not valid JSON"};
    // contains must come before operator[], which on a const object requires the key to exist.
    if (!json.is_object() || !json.contains("TutorialTask") || !json["TutorialTask"].is_array()) return {{}, "no array \"TutorialTask\""};
    std::set<std::string> names;
    for (std::size_t i = 0; i < json["TutorialTask"].size(); ++i) {
        PackedTask task;
        if (std::string error = ParseTask(json["TutorialTask"][i], task); !error.empty()) return {{}, "task " + std::to_string(i) + " " + error};
        if (!names.insert(*task.name).second) return {{}, "task " + std::to_string(i) + ": a second task named \"" + *task.name + "\""};
        parse.tasks.push_back(std::move(task));
    }
    for (std::string_view named : game::TutorialTaskNames::kNamed) {
        if (!names.count(std::string(named))) return {{}, "no task named \"" + std::string(named) + "\", which the game counts by that name"};
    }
    return parse;
}

std::string TaskListJson(const game::TutorialDataListRead& read) {
    // Starts as an array so that an empty list prints as [] and not as null.
    Json tasks = Json::array();
    for (std::size_t i = 0; i < read.list.TutorialTask.size(); ++i) {
        const game::TutorialData& task = read.list.TutorialTask[i];
        // One bit per string that was null, which keeps null apart from empty; a task beyond the
        // end of nullStrings has none.
        const std::uint8_t nulls = i < read.nullStrings.size() ? read.nullStrings[i] : 0;
        tasks.push_back({{"name", NullableString(task.name, nulls & game::TutorialDataListRead::NullName)},
                         {"cnt", task.cnt},
                         {"rewarded", task.rewarded},
                         {"equipmentType", NullableString(task.equipmentType, nulls & game::TutorialDataListRead::NullEquipmentType)},
                         {"equipmentCategory", NullableString(task.equipmentCategory, nulls & game::TutorialDataListRead::NullEquipmentCategory)}});
    }
    return Json{{"TutorialTask", tasks}}.dump(2);
}

} // namespace tools
