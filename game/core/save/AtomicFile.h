#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace fl {

// Replaces a file whole or not at all: the bytes go to a temporary file beside it, are flushed to the
// disk and then renamed over the target. On failure the target is untouched and the temporary removed.
// Each write has a temporary of its own, so two processes writing one target never rename each
// other's half-written file.
class AtomicFile {
  public:
    static bool Write(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                      std::string& error);
    // target + ".tmp." + the process id + "." + a count of this process's writes.
    static std::filesystem::path TemporaryPath(const std::filesystem::path& target);
    // Whether `file` is a temporary of `target` (any process's).
    static bool IsTemporaryOf(const std::filesystem::path& file, const std::filesystem::path& target);
    // Removes the temporaries a killed process left beside target; only safe while no other process
    // writes it (under the data folder's lock). Returns how many were removed.
    static int RemoveLeftovers(const std::filesystem::path& target);
};

}  // namespace fl
