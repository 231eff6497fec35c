/*
 * Replaces a file by writing a uniquely named temporary beside it, flushing that and renaming it
 * over the target. The order matters: the data must be on the disk before the rename makes it
 * visible, and the folder is synced after it. RemoveLeftovers clears temporaries of interrupted
 * writes, recognising them by the name pattern TemporaryPath produces, so the two must change
 * together.
 */
#include "game/core/save/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace fl {

namespace {
// Reads errno, so call it straight after the failing call, before a close or unlink can change the
// value.
std::string Describe(const std::string& action, const std::filesystem::path& path) {
    return action + " " + path.string() + ": " + std::strerror(errno);
}

// One write call may accept only part of the bytes, so the loop continues from where the last one
// stopped.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before anything was written; that is no failure, so it is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder's entry is on the disk too; not every file system
// allows this, so it is best effort.
void SyncFolder(const std::filesystem::path& folder) {
    // A target given as a bare file name has an empty parent path, which stands for the current
    // folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

std::filesystem::path AtomicFile::TemporaryPath(const std::filesystem::path& target) {
    // Atomic, so that threads writing at the same time get different names; the first name ends in
    // 1.
    static std::atomic<unsigned long> count{0};
    std::filesystem::path temp = target;
    temp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++count);
    return temp;
}

bool AtomicFile::IsTemporaryOf(const std::filesystem::path& file, const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + ".tmp.";
    const std::string name = file.filename().string();
    // The bare ".tmp" is what earlier versions of the game wrote.
    return file.parent_path() == target.parent_path() &&
           (name.rfind(prefix, 0) == 0 || name == target.filename().string() + ".tmp");
}

int AtomicFile::RemoveLeftovers(const std::filesystem::path& target) {
    std::error_code ec;
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    int removed = 0;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // The path is rebuilt on the target's own parent so that IsTemporaryOf can compare
        // parents. For target "save.bin" the iterator yields "./save.bin.tmp.7.1", which becomes
        // "save.bin.tmp.7.1" with an empty parent like the target's.
        const std::filesystem::path file = target.parent_path() / it->path().filename();
        // Kept apart from ec, so trouble with one file does not end the loop.
        std::error_code kind;
        if (IsTemporaryOf(file, target) && it->is_regular_file(kind) && std::filesystem::remove(file, kind))
            ++removed;
    }
    return removed;
}

bool AtomicFile::Write(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                       std::string& error) {
    const std::filesystem::path temp = TemporaryPath(target);
    // O_EXCL makes the open fail if the name already exists, rather than writing into someone
    // else's file.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Describe("cannot create", temp);
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) error = Describe("cannot write", temp);
    if (ok && ::fsync(fd) != 0) {
        error = Describe("cannot flush", temp);
        ok = false;
    }
    // The descriptor is closed on failure too, but a close error is reported only when no earlier
    // error would be overwritten.
    if (::close(fd) != 0 && ok) {
        error = Describe("cannot close", temp);
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        error = Describe("cannot rename over " + target.string() + " the file", temp);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());  // unlink never removes a folder that happens to carry the name
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

}  // namespace fl
