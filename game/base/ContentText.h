#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/base/ContentReport.h"

namespace fl {

// Reads a content file (a level, a table, a list, a replay script) whole through RegularFile, so that a
// FIFO, a device or a folder in its place is reported, never waited on, and a file past `maxBytes`
// is refused unread. A missing file is reported with `missing`; every other fault says what it is.
class ContentText {
  public:
    static std::optional<std::string> Read(const std::filesystem::path& file, uintmax_t maxBytes,
                                           ContentReport& report, const std::string& missing);
};

}  // namespace fl
