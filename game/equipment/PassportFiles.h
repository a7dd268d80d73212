#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace game {

struct PassportFile {
    std::string name; // file name without ".json": the kind's name
    std::string text;
    std::string error; // why the file could not be read, empty when it was
};

// The catalog's only file access, kept in one place so it can move to the resource loader:
// every ".json" file of the folder, sorted by name so the catalog order is stable.
std::vector<PassportFile> ReadPassportFiles(const std::filesystem::path& folder);

// The content folder the build copies beside the binary; tests point it at the source tree.
std::filesystem::path ContentRoot();
void SetContentRoot(std::filesystem::path root);

} // namespace game
