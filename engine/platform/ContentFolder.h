#pragma once

#include <filesystem>

namespace engine {

// The authored content shipped with the game: the "content" folder beside the executable
// (the build copies it there), else "content" in the working directory.
std::filesystem::path contentFolder();

} // namespace engine
