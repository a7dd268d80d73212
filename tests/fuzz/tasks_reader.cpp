// The task list's reader and binder: any bytes read or fail with a kind, an offset inside the
// input and a message; a list that binds packs again into bytes that bind to the same list.
#include "engine/store/NrbfReader.h"
#include "game/progress/TutorialDataListBinder.h"
#include "tools/tasks/TasksWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

namespace {

std::optional<std::string> Nullable(const std::string& text, std::uint8_t nulls, std::uint8_t bit) {
    return nulls & bit ? std::nullopt : std::optional(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const game::TutorialDataListRead read = game::ReadTutorialDataList(std::span(data, size));
    if (!read.ok()) {
        if (read.error.message.empty() || read.error.offset > size || !read.list.TutorialTask.empty()) std::abort();
        return 0;
    }
    tools::PackedTaskList packed;
    for (std::size_t i = 0; i < read.list.TutorialTask.size(); ++i) {
        const game::TutorialData& task = read.list.TutorialTask[i];
        const std::uint8_t nulls = read.nullStrings[i];
        packed.push_back({Nullable(task.name, nulls, game::TutorialDataListRead::NullName), task.cnt, task.rewarded,
                          Nullable(task.equipmentType, nulls, game::TutorialDataListRead::NullEquipmentType),
                          Nullable(task.equipmentCategory, nulls, game::TutorialDataListRead::NullEquipmentCategory)});
    }
    const game::TutorialDataListRead again = game::ReadTutorialDataList(tools::WriteTasks(packed));
    if (!again.ok() || again.list.TutorialTask != read.list.TutorialTask || again.nullStrings != read.nullStrings) std::abort();
    return 0;
}
