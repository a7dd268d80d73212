#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The command line, checked. Unknown flags and bad values are errors for the usage text.
struct Options {
    bool headless = false;
    std::filesystem::path dataDir;
    std::optional<std::uint64_t> seed;
    // Fixed game time a frame steps. Headless runs take 1/60 when it is not given; a window
    // follows the wall clock unless it is given.
    std::optional<double> dt;
    std::optional<std::string> script; // a file, or "-" for standard input
    std::string ads = "ready";
    std::string lang;
    int width = 1280;
    int height = 720;
    std::optional<std::int64_t> maxFrames;
    std::optional<std::filesystem::path> screenshot;
    bool verbose = false;
    bool help = false;
    bool version = false;
};

struct ParseOutcome {
    Options options;
    std::string error; // empty when the command line is good
};

ParseOutcome parseOptions(const std::vector<std::string>& args);
std::string usageText();
// $XDG_DATA_HOME/deepline, else ~/.local/share/deepline.
std::filesystem::path defaultDataDir();

} // namespace app
