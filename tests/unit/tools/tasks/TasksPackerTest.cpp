/*
 * Checks the path of the tutorial task list from JSON to packed bytes and back: ParseTaskList
 * reads the text, WriteTasks packs the tasks as NRBF records, and ReadTutorialDataList is the
 * game's own reader of the result. One test compares whole output with known bytes, one sends the
 * shipped list through the round trip, one looks at the array's layout, and the last feeds the
 * parser lists it must refuse.
 */
#include "game/progress/TutorialDataListBinder.h"
#include "tools/tasks/TaskListJson.h"
#include "tools/tasks/TasksWriter.h"
#include "unit/engine/store/NrbfBytes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ShippedTaskList() {
    std::ifstream in(std::string(DEEPLINE_CONTENT_DIR) + "/tasks.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The named tasks every list must hold, after the given ones.
std::string WithNamedTasks(const std::string& tasks) {
    // The given text goes straight before the first fixed task, so it must end with its own comma
    // unless it is empty.
    return R"({"TutorialTask": [)" + tasks + R"(
        {"name": "Surf up to replenish your air supply", "cnt": 1}, {"name": "Take part in the tournament", "cnt": 1},
        {"name": "Take 1st place in the tournament", "cnt": 1}, {"name": "Take 2nd place in the tournament", "cnt": 1},
        {"name": "Take 3rd place in the tournament", "cnt": 1}]})";
}

TEST(TasksPacker, WritesWhatAStandardFormatterWrites) {
    const tools::PackedTaskList tasks{{"Shoot 4 fish", 4, 20, std::nullopt, "Fishes"}, {"Shoot a carp", 0, 15, "Carp", "Fishes"}};
    EXPECT_EQ(tools::WriteTasks(tasks), nrbf_bytes::GoldenTwoTasks());
}

TEST(TasksPacker, TheShippedListPacksAndReadsBackEqual) {
    const tools::TaskListParse parse = tools::ParseTaskList(ShippedTaskList());
    ASSERT_TRUE(parse.error.empty()) << parse.error;
    const game::TutorialDataListRead read = game::ReadTutorialDataList(tools::WriteTasks(parse.tasks));
    ASSERT_TRUE(read.ok()) << read.error.describe();
    const nlohmann::ordered_json shipped = nlohmann::ordered_json::parse(ShippedTaskList());
    const nlohmann::ordered_json back = nlohmann::ordered_json::parse(tools::TaskListJson(read));
    ASSERT_EQ(back["TutorialTask"].size(), shipped["TutorialTask"].size());
    for (std::size_t i = 0; i < shipped["TutorialTask"].size(); ++i) {
        // A member the shipped task lacks is looked up as null, so a value that came back from
        // nowhere fails the comparison.
        for (const auto& [member, value] : back["TutorialTask"][i].items()) {
            EXPECT_EQ(value, shipped["TutorialTask"][i].value(member, nlohmann::ordered_json())) << "task " << i << " " << member;
        }
    }
}

TEST(TasksPacker, TheArrayHasTheGrownCapacityWithItsTailAsNulls) {
    using nrbf_bytes::operator+;
    struct Case {
        std::size_t tasks;
        std::int32_t capacity;
        std::vector<std::uint8_t> tail; // the bytes before the first task record
    };
    // Capacity starts at 4 and doubles until the tasks fit, and the tail records the unused
    // places. One null takes 0x0A alone; up to 255 take 0x0D and a one-byte count, as in 512 - 300
    // = 212. Beyond that comes 0x0E with a four-byte count, low byte first: 1024 - 600 = 424 is
    // 0x1A8, written A8 01 00 00.
    const std::vector<Case> cases{{1, 4, {0x0D, 0x03}}, {3, 4, {0x0A}}, {4, 4, {}}, {5, 8, {0x0D, 0x03}}, {300, 512, {0x0D, 212}}, {600, 1024, {0x0E, 0xA8, 0x01, 0, 0}}};
    for (const Case& c : cases) {
        tools::PackedTaskList tasks(c.tasks);
        for (std::size_t i = 0; i < c.tasks; ++i) tasks[i].name = "Task " + std::to_string(i);
        EXPECT_EQ(tools::GrownCapacity(c.tasks), c.capacity);
        const std::vector<std::uint8_t> bytes = tools::WriteTasks(tasks);
        const game::TutorialDataListRead read = game::ReadTutorialDataList(bytes);
        ASSERT_TRUE(read.ok()) << c.tasks << ": " << read.error.describe();
        EXPECT_EQ(read.list.TutorialTask.size(), c.tasks);
        // The tail follows the last reference of the array: MemberReference (9) to the last task's id.
        const std::vector<std::uint8_t> lastReference = nrbf_bytes::B({0x09}) + nrbf_bytes::I32(4 + static_cast<std::int32_t>(c.tasks));
        // Task ids begin at 5, so three tasks end at id 7. The + 5 steps over the reference
        // itself, one byte of record type and four of id.
        const auto at = std::search(bytes.begin(), bytes.end(), lastReference.begin(), lastReference.end()) + 5;
        EXPECT_TRUE(std::equal(c.tail.begin(), c.tail.end(), at)) << c.tasks << " tasks";
        EXPECT_EQ(*(at + static_cast<std::ptrdiff_t>(c.tail.size())), 0x05) << "then the first task, with its member types";
    }
}

TEST(TasksPacker, RefusesListsTheGameCouldNotCount) {
    // Each pair is a list and a fragment its error must contain. All but the first and last
    // include the five required tasks, so the added task is the only thing to refuse.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"{", "not valid JSON"},
        {WithNamedTasks(R"({"name": "Shoot 4 fish", "cnt": 4}, {"name": "Shoot 4 fish", "cnt": 5},)"), "a second task named \"Shoot 4 fish\""},
        {WithNamedTasks(R"({"name": "Shoot a pike", "equipmentType": "Pikke"},)"), "unknown kind \"Pikke\""},
        {WithNamedTasks(R"({"name": "Shoot 4 fish", "equipmentCategory": "Fish"},)"), "unknown category \"Fish\""},
        {WithNamedTasks(R"({"name": "Shoot 4 fish", "count": 4},)"), "unknown member \"count\""},
        {WithNamedTasks(R"({"name": "Shoot 4 fish", "cnt": -1},)"), "cnt is not a whole number"},
        {WithNamedTasks(R"({"cnt": 1},)"), "has no name"},
        {R"({"TutorialTask": [{"name": "Take part in the tournament"}]})", "no task named \"Surf up to replenish your air supply\""},
    };
    for (const auto& [json, error] : cases) {
        const tools::TaskListParse parse = tools::ParseTaskList(json);
        EXPECT_NE(parse.error.find(error), std::string::npos) << error << " <- " << parse.error;
    }
    // The required tasks alone are accepted, which shows that the refusals above do not come from
    // the wrapper.
    EXPECT_TRUE(tools::ParseTaskList(WithNamedTasks("")).error.empty());
}

} // namespace
