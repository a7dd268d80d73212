// The player record reader: any text reads or fails with a message, and a record that reads
// writes back as text that reads as the same record.
#include "engine/store/RecordTable.h"
#include "game/progress/PlayerInfoSave.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::PlayerInfoSave save;
    const engine::ReadResult read = engine::fromJsonText(text, save);
    if (!read.ok()) {
        if (read.error.empty()) std::abort();
        return 0;
    }
    game::PlayerInfoSave again;
    if (!engine::fromJsonText(engine::toJsonText(save), again).ok() || !(again == save)) std::abort();
    return 0;
}
