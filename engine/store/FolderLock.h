#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// An advisory lock on a data folder, held while the object lives: two games saving into one
// folder would replace each other's files. The system drops it when the process ends, however
// it ends, so a crash never leaves the folder locked.
class FolderLock {
public:
    // Null with `problem` set when another process holds the folder or it cannot be locked.
    static std::unique_ptr<FolderLock> acquire(const std::filesystem::path& folder, std::string& problem);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace engine
