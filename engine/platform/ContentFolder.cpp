/*
 * Finds the content folder through Linux's /proc/self/exe link, so the working directory matters
 * only when that link or the folder beside the executable fails.
 */
#include "engine/platform/ContentFolder.h"

#include <system_error>

namespace engine {

std::filesystem::path contentFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = executable.parent_path() / "content";
        if (std::filesystem::is_directory(beside, error)) return beside;
    }
    return std::filesystem::current_path(error) / "content";
}

} // namespace engine
