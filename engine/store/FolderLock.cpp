/*
 * Takes an exclusive flock on a folder's open descriptor, which the returned object owns; closing
 * it in the destructor releases the lock.
 */
#include "engine/store/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

std::unique_ptr<FolderLock> FolderLock::acquire(const std::filesystem::path& folder, std::string& problem) {
    // The folder itself is locked, so no lock file is left behind in it.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        problem = "cannot open the data directory " + folder.string() + " to lock it: " + std::strerror(errno);
        return nullptr;
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close(), which may overwrite errno.
        const int error = errno;
        ::close(fd);
        problem = error == EWOULDBLOCK
                      ? "the data directory " + folder.string() + " is in use by another running game"
                      : "cannot lock the data directory " + folder.string() + ": " + std::strerror(error);
        return nullptr;
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() { ::close(fd_); }

} // namespace engine
