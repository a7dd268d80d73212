#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <system_error>

namespace engine {

enum class SaveError { None, CreateFailed, WriteFailed, RenameFailed, SyncFailed };

struct SaveResult {
    SaveError error = SaveError::None;
    std::string message;

    bool ok() const { return error == SaveError::None; }
};

// File operations for saved data that must never end up broken or lost.
class StoreFile {
public:
    // The system calls a write goes through; tests replace them to stand in for a full disk
    // or a failing folder.
    struct Io {
        ssize_t (*write)(int fd, const void* bytes, std::size_t size);
        int (*fsync)(int fd);
        int (*close)(int fd);
    };
    static Io& io();

    // Writes a temporary file beside `file`, syncs it, renames it over `file`
    // and syncs the folder: a crash at any point leaves the old or the new
    // contents, never a mix. On failure the old file is untouched and the
    // temporary file is removed.
    static SaveResult writeAtomic(const std::filesystem::path& file, std::string_view bytes);

    // A missing file reports std::errc::no_such_file_or_directory.
    static std::string read(const std::filesystem::path& file, std::error_code& error);

    // Renames `file` to "<name>.corrupt-YYYYMMDD-HHMMSS" (local time of
    // `when`), adding "-2", "-3", ... when that name is taken so an earlier
    // copy is never replaced. Returns the new path, or empty with `error` set.
    static std::filesystem::path moveAside(const std::filesystem::path& file,
                                           std::chrono::system_clock::time_point when,
                                           std::error_code& error);
    // Writes `bytes` atomically under the name moveAside would choose, leaving `file` in place.
    static std::filesystem::path keepCopy(const std::filesystem::path& file, std::string_view bytes,
                                          std::chrono::system_clock::time_point when, std::error_code& error);
};

} // namespace engine
