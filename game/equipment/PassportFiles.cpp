/*
 * Loads the .json files lying directly in one folder as text, without parsing them, and finds the
 * content folder. A file that cannot be read becomes an entry with an error text instead of
 * vanishing. ContentRoot and SetContentRoot share one optional path, which wins over the binary's
 * own location.
 */
#include "game/equipment/PassportFiles.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace game {
namespace {

std::optional<std::filesystem::path>& ContentRootOverride() {
    static std::optional<std::filesystem::path> root;
    return root;
}

} // namespace

std::vector<PassportFile> ReadPassportFiles(const std::filesystem::path& folder) {
    std::vector<PassportFile> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error) || entry.path().extension() != ".json") continue;
        PassportFile file{entry.path().stem().string(), {}, {}};
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        if (in && (text << in.rdbuf())) {
            file.text = text.str();
        } else {
            file.error = "cannot read " + entry.path().string();
        }
        files.push_back(std::move(file));
    }
    // A folder that cannot be opened gives an empty loop, so the result is this one entry.
    if (error) files.push_back({folder.string(), {}, "cannot list " + folder.string() + ": " + error.message()});
    std::ranges::sort(files, {}, &PassportFile::name);
    return files;
}

std::filesystem::path ContentRoot() {
    if (ContentRootOverride()) return *ContentRootOverride();
    std::error_code error;
    // On Linux this link names the running binary, so /opt/game/bin/app gives
    // /opt/game/bin/content; the working directory serves only when the link cannot be read.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path(error) : executable.parent_path()) / "content";
}

void SetContentRoot(std::filesystem::path root) { ContentRootOverride() = std::move(root); }

} // namespace game
