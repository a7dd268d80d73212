#pragma once

#include <filesystem>
#include <string>

namespace game {

// What the command line tells the game about the device it runs on.
struct LaunchOptions {
    std::string language; // device language code; empty for the process locale
    std::string ads = "ready";
    std::filesystem::path dataDir;
};

} // namespace game
