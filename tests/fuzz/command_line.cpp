// The command-line parser: the input's NUL-separated words as arguments; any of them parse
// or give a message, and the values taken stay within their documented ranges.
#include "app/Options.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    const app::ParseOutcome outcome = app::parseOptions(args);
    if (!outcome.error.empty()) return 0;
    const app::Options& o = outcome.options;
    if (o.width < 64 || o.width > 16384 || o.height < 64 || o.height > 16384) std::abort();
    if ((o.dt && !(*o.dt > 0 && *o.dt <= 1)) || (o.maxFrames && *o.maxFrames < 0) || o.lang.size() > 35) std::abort();
    return 0;
}
