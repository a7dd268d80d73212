#pragma once

#include "tools/tasks/PackedTask.h"

#include <cstdint>
#include <vector>

namespace tools {

// The task list as a standard binary formatter writes a TutorialDataList holding a generic
// list: header, library, root class, the list as a system class, its array at the list's
// grown capacity with the tail as null records, the first task with its member types and the
// rest by metadata id, repeated strings as references, MessageEnd.
std::vector<std::uint8_t> WriteTasks(const PackedTaskList& tasks);

// A list grown by adding one item at a time has this capacity: 0, then 4, 8, 16 ...
std::int32_t GrownCapacity(std::size_t count);

} // namespace tools
