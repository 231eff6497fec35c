#pragma once
#include <filesystem>

#include "game/base/ContentReport.h"

namespace fl {

// Reads every file of a content folder the way the game does (lists, settings, templates, balance
// tables and each listed level) and reports each problem; the count of files read is returned.
class ContentCheck {
  public:
    static int Run(const std::filesystem::path& content, ContentReport& report);
};

}  // namespace fl
