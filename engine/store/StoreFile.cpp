/*
 * Replaces, reads and sets aside saved files through POSIX calls. A write goes to a temporary file
 * that is synced, closed and renamed over the target, and then the folder is synced; each step
 * starts only if the one before it succeeded. Failures travel through errno, so the helpers keep
 * it intact until the message or error code is built. Copies of bad files get an unused name
 * first, and a kept copy is written by the same atomic path.
 */
#include "engine/store/StoreFile.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// Reads errno, so it must run straight after the failing call. In writeAtomic the result is built
// before TempFile's destructor makes its own system calls, which could change errno.
SaveResult failure(SaveError error, std::string_view action, const fs::path& path) {
    return {error, std::string(action) + " " + path.string() + ": " + std::strerror(errno)};
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = StoreFile::io().write(fd, bytes.data(), bytes.size());
        // A signal came before any byte was taken; nothing is lost by asking again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write that takes nothing would take nothing again: treat it as a full disk.
            if (written == 0) errno = ENOSPC;
            return false;
        }
        // A write may take only part of the data: if 4 of 10 bytes are taken, the next turn offers
        // the remaining 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The temporary file beside the target; removed unless it was renamed into place.
class TempFile {
public:
    explicit TempFile(const fs::path& target)
        : path_(target.string() + ".tmp"), fd_(::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        // created_ keeps a failed open from deleting a file this object did not open, and placed_
        // stops the unlink once the name has been given up to the target.
        if (created_ && !placed_) ::unlink(path_.c_str());
    }

    const fs::path& path() const { return path_; }
    bool created() const { return created_; }

    // close() is checked too: some file systems report a full disk only there.
    bool writeSyncClose(std::string_view bytes) {
        // The sync has to come before the rename, or a power cut could leave the new name pointing
        // at data that never reached the disk.
        if (!writeAll(fd_, bytes) || StoreFile::io().fsync(fd_) != 0) return false;
        // fd_ becomes -1 before close() runs, so the destructor does not close the descriptor
        // again even when close() reports an error.
        return StoreFile::io().close(std::exchange(fd_, -1)) == 0;
    }

    bool renameTo(const fs::path& target) {
        placed_ = ::rename(path_.c_str(), target.c_str()) == 0;
        return placed_;
    }

private:
    // Declaration order matters: path_ is initialised first because open() uses it, and created_
    // last because it is taken from fd_.
    fs::path path_;
    int fd_;
    // Remembered separately because fd_ is -1 again after writeSyncClose, while the file still has
    // to be removed if the rename fails.
    bool created_ = fd_ >= 0;
    bool placed_ = false;
};

// Makes the rename itself durable; without it a power cut can bring back the old file.
bool syncFolder(const fs::path& file) {
    // A bare file name has no parent path; its folder is the working directory.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = StoreFile::io().fsync(fd) == 0;
    // close() may overwrite errno, so the sync's error is kept and put back below for the caller's
    // message.
    const int syncError = errno;
    // The descriptor is gone after close() whatever it returns: it is never closed twice.
    const bool closed = StoreFile::io().close(fd) == 0;
    if (!synced) errno = syncError;
    return synced && closed;
}

std::string timeStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// "<name>.corrupt-YYYYMMDD-HHMMSS", with "-2", "-3", ... when that name is taken.
fs::path freeCopyName(const fs::path& file, std::chrono::system_clock::time_point when, std::error_code& error) {
    const std::string base = file.string() + ".corrupt-" + timeStamp(when);
    fs::path target = base;
    // Each try starts again from base, giving "-2" and then "-3" rather than "-2-3". If exists()
    // fails it returns false with error set, which ends the loop and yields an empty path.
    for (int copy = 2; fs::exists(target, error); ++copy) target = base + "-" + std::to_string(copy);
    return error ? fs::path() : target;
}

} // namespace

StoreFile::Io& StoreFile::io() {
    static Io calls{::write, ::fsync, ::close};
    return calls;
}

SaveResult StoreFile::writeAtomic(const fs::path& file, std::string_view bytes) {
    TempFile temp(file);
    if (!temp.created()) return failure(SaveError::CreateFailed, "cannot create", temp.path());
    if (!temp.writeSyncClose(bytes)) return failure(SaveError::WriteFailed, "cannot write", temp.path());
    if (!temp.renameTo(file)) return failure(SaveError::RenameFailed, "cannot replace", file);
    // The new contents are in place but may not survive a power cut: not saved yet.
    if (!syncFolder(file)) return failure(SaveError::SyncFailed, "cannot sync the folder of", file);
    return {};
}

// Returns the whole contents, or an empty string with error set. An empty file also gives an empty
// string, so callers must look at error to tell the two apart.
std::string StoreFile::read(const fs::path& file, std::error_code& error) {
    error.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = lastError();
        return {};
    }
    std::string bytes;
    char buffer[4096];
    // Zero means end of file; a negative result enters the body, where an interrupted read is
    // simply repeated.
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got > 0) {
            bytes.append(buffer, static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            error = lastError();
            // Bytes read before the failure are dropped, so a partial file is not mistaken for a
            // whole one.
            bytes.clear();
            break;
        }
    }
    ::close(fd);
    return bytes;
}

fs::path StoreFile::moveAside(const fs::path& file, std::chrono::system_clock::time_point when,
                              std::error_code& error) {
    fs::path target = freeCopyName(file, when, error);
    // rename() would replace an existing file, which is why a free name is looked for first.
    if (!error) fs::rename(file, target, error);
    return error ? fs::path() : target;
}

fs::path StoreFile::keepCopy(const fs::path& file, std::string_view bytes, std::chrono::system_clock::time_point when,
                             std::error_code& error) {
    fs::path target = freeCopyName(file, when, error);
    if (error) return {};
    if (const SaveResult written = writeAtomic(target, bytes); !written.ok()) {
        // The caller gets one general code for every kind of write failure; the exact step and
        // reason go to the log.
        error = std::make_error_code(std::errc::io_error);
        Log::error(written.message);
        return {};
    }
    return target;
}

} // namespace engine
