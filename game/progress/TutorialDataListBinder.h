#pragma once

#include "engine/store/NrbfMessage.h"
#include "game/progress/TutorialDataList.h"

#include <cstdint>
#include <span>
#include <vector>

namespace game {

struct TutorialDataListRead {
    // Per task, which of its strings the file holds as null (or not at all): they bind as
    // empty, and tools show them as null.
    enum NullString : std::uint8_t { NullName = 1, NullEquipmentType = 2, NullEquipmentCategory = 4 };

    TutorialDataList list;
    std::vector<std::uint8_t> nullStrings;
    engine::nrbf::Error error;
    bool ok() const { return error.kind == engine::nrbf::ErrorKind::None; }
};

// Binds a message's root to the task list. Classes are known by name, whatever assembly or
// version the file names: the root "TutorialDataList" with its member "TutorialTask", a
// generic list of "TutorialData" (its "_items", "_size" and "_version" in any order), and
// the first "_size" entries by member name. Unknown members are ignored and a null string
// reads as empty; a member of the wrong type is an error.
TutorialDataListRead BindTutorialDataList(const engine::nrbf::Message& message);
// Reads and binds the bytes of a "tasks" resource.
TutorialDataListRead ReadTutorialDataList(std::span<const std::uint8_t> bytes);

} // namespace game
