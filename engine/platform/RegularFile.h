#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace fl {

// The one way the game reads a file: only a regular file is opened (a FIFO, a device or a folder is
// refused at once, never waited on or read without end), and no more than `maxBytes` is read, however
// large the file is or grows while it is read. The error names the file and says why.
class RegularFile {
  public:
    enum class Failure { None, Missing, NotRegular, TooLarge, CannotRead };
    struct Result {
        Failure failure = Failure::None;
        std::string file;
        std::string why;  // "it is a folder, not a file", "larger than the 1048576 bytes it may have; …"
        bool Ok() const { return failure == Failure::None; }
        std::string Error() const { return file + ": " + why; }
    };
    struct Options {
        uintmax_t maxBytes = 1u << 20;
        // A link is refused instead of followed (the save and the lock stay inside their folder).
        bool followLinks = true;
    };

    static Result Read(const std::filesystem::path& file, std::string& bytes, Options options);
    static Result Read(const std::filesystem::path& file, std::string& bytes, uintmax_t maxBytes) {
        return Read(file, bytes, Options{maxBytes, true});
    }
    // What the file at `path` is, in words ("a folder", "a FIFO", "a device", "a link"), or empty for a
    // regular file or none.
    static std::string KindOf(const std::filesystem::path& path, bool followLinks = true);
};

}  // namespace fl
