/*
 * Loads a whole file into a string, refusing anything that is not a regular file or is over the
 * size limit. Read opens the path first and checks the open descriptor with fstat, so the object
 * checked is the one read even if the path changes meanwhile. KindOf inspects a path without
 * opening it, and Read uses it only to word the refusal when the open fails. On failure the output
 * string is left empty.
 */
#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fl {

namespace {
std::string KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a link";
    return "not a regular file";
}
}  // namespace

std::string RegularFile::KindOf(const std::filesystem::path& path, bool followLinks) {
    struct stat info {};
    const int status = followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    // A failed stat gives the same empty string as a regular file, so an empty answer does not
    // prove that the file exists.
    return status == 0 ? KindOfMode(info.st_mode) : std::string();
}

RegularFile::Result RegularFile::Read(const std::filesystem::path& file, std::string& bytes,
                                      Options options) {
    bytes.clear();
    auto fail = [&](Failure failure, const std::string& why) {
        bytes.clear();
        return Result{failure, file.string(), why};
    };
    // Non-blocking, so that opening a FIFO without a writer returns at once; O_NOFOLLOW makes a link
    // fail the open (ELOOP) rather than lead elsewhere.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (options.followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(file.c_str(), flags);
    if (fd < 0) {
        // Kept at once, because KindOf's stat call below may overwrite errno.
        const int why = errno;
        if (why == ENOENT) return fail(Failure::Missing, "no such file");
        if (why == ELOOP && !options.followLinks)
            return fail(Failure::NotRegular, "it is a link; not followed");
        const std::string kind = KindOf(file, options.followLinks);
        if (!kind.empty()) return fail(Failure::NotRegular, "it is " + kind + ", not a file");
        return fail(Failure::CannotRead, std::strerror(why));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int why = errno;
        ::close(fd);
        return fail(Failure::CannotRead, std::strerror(why));
    }
    // Opening a folder read-only succeeds, so it is refused here and not at the open.
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(Failure::NotRegular, "it is " + KindOfMode(info.st_mode) + ", not a file");
    }
    const std::string tooLarge =
        "larger than the " + std::to_string(options.maxBytes) + " bytes it may have; not read";
    if (static_cast<uintmax_t>(info.st_size) > options.maxBytes) {
        ::close(fd);
        return fail(Failure::TooLarge, tooLarge);
    }
    // The size is only what the file held a moment ago: read one byte past the limit to know.
    bytes.reserve(static_cast<size_t>(info.st_size));
    char chunk[65536];
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int why = errno;
            ::close(fd);
            return fail(Failure::CannotRead, std::strerror(why));
        }
        if (n == 0) break;
        // The limit is inclusive and tested before appending: with maxBytes 10, ten bytes pass,
        // and an eleventh fails the read and empties the string.
        if (bytes.size() + static_cast<size_t>(n) > options.maxBytes) {
            ::close(fd);
            return fail(Failure::TooLarge, tooLarge);
        }
        bytes.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return {Failure::None, file.string(), {}};
}

}  // namespace fl
