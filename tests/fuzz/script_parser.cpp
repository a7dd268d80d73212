// The automation script parser: any text is a script or one error naming its line.
#include "engine/automation/Script.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<engine::ScriptParseError> error;
    const engine::Script script = engine::Script::parse({reinterpret_cast<const char*>(data), size}, error);
    if (error && (error->line < 1 || error->message.empty())) std::abort();
    return 0;
}
