#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace fl {

// Replaces a file whole or not at all: the bytes go to a temporary file beside it, are flushed to the
// disk and then renamed over the target. On failure the target is untouched and the temporary removed.
class AtomicFile {
  public:
    static bool Write(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                      std::string& error);
    static std::filesystem::path TemporaryPath(const std::filesystem::path& target);  // target + ".tmp"
};

}  // namespace fl
