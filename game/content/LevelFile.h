#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "game/content/ContentReport.h"
#include "game/content/LevelData.h"

namespace fl {

// Reads content/levels/<scene>.json into LevelData, reporting every problem with the file and the JSON
// pointer. The result is still usable after problems: wrong fields take their defaults.
class LevelFile {
  public:
    // knownResources: the resource names rewards may use; empty accepts any name.
    static std::optional<LevelData> Load(const std::filesystem::path& file, ContentReport& report,
                                         const std::set<std::string>& knownResources = {});
    static std::filesystem::path PathFor(const std::string& sceneName);
};

}  // namespace fl
