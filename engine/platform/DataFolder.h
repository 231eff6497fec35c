#pragma once
#include <filesystem>
#include <string>

namespace fl {

// The persistent per-user data folder (save file, analytics). SDL's per-user folder unless overridden
// (--data-dir, tests). The folder is created on first use.
class DataFolder {
  public:
    static std::filesystem::path Path();
    static void SetOverride(const std::filesystem::path& folder);
    static void ClearOverride();
    // Content shipped with the game (levels, tables, sounds, font): FRONTLINE_CONTENT_DIR in the
    // environment, else the folder compiled in, else "content" beside the working directory.
    static std::filesystem::path ContentPath();
};

}  // namespace fl
