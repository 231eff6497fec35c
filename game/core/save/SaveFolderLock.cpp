/*
 * Takes the data folder's lock and gives it back. Acquire works in a fixed order: make the folder,
 * prove that a file can be made in it, open the lock file, check what was opened, then lock it. A
 * step that fails fills the error text and returns null, with no descriptor left open. On success
 * the returned object owns the descriptor, and the lock lasts as long as that object.
 */
#include "game/core/save/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/platform/RegularFile.h"

namespace fl {

SaveFolderLock::~SaveFolderLock() {
    ::close(fd_);  // closing the last descriptor releases the lock
}

std::unique_ptr<SaveFolderLock> SaveFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string& error) {
    const std::string name = folder.string();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "the data folder " + name + " cannot be used: " +
                (std::filesystem::exists(folder) ? std::string("it is not a folder")
                                                 : "it cannot be created (" + ec.message() + ")");
        return nullptr;
    }
    // A folder the game can list but not write in would lose every save: try making a file there.
    const std::filesystem::path probe = folder / (".frontline-probe." + std::to_string(::getpid()));
    // The process id keeps two processes that probe at once apart, and O_EXCL refuses a name
    // already present instead of opening it.
    const int probeFd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (probeFd < 0) {
        error = "the data folder " + name + " cannot be used: no file can be made in it (" +
                std::strerror(errno) + ")";
        return nullptr;
    }
    ::close(probeFd);
    ::unlink(probe.c_str());

    const std::filesystem::path lockFile = folder / "frontline.lock";
    // A link there is never followed: the game makes no file outside its folder.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    const std::string kind = fd < 0 ? RegularFile::KindOf(lockFile, false) : std::string();
    if (fd < 0) {
        error = "the data folder " + name + " cannot be used: " + lockFile.string() + ": " +
                (kind.empty() ? std::strerror(errno) : "it is " + kind + ", not a file; remove it");
        return nullptr;
    }
    // Asks about the open descriptor rather than the path, so the thing checked is the thing that
    // gets locked.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "the data folder " + name + " cannot be used: " + lockFile.string() + ": it is " +
                RegularFile::KindOf(lockFile, false) + ", not a file; remove it";
        return nullptr;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting. Only an
    // interrupted call is tried again.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Kept now because close may change errno.
        const int why = errno;
        ::close(fd);
        error = why == EWOULDBLOCK ? "Frontline is already running on the data folder " + name
                                   : "the data folder " + name + " cannot be locked: " + std::strerror(why);
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(fd));
}

}  // namespace fl
