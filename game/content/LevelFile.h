#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "game/base/ContentReport.h"
#include "game/content/LevelData.h"

namespace fl {

// Reads content/levels/<scene>.json into LevelData, reporting every problem with the file and the JSON
// pointer. The result is still usable after problems: wrong fields take their defaults. A file past the
// format's limits, not JSON or nested too deep gives none.
class LevelFile {
  public:
    // Limits of the format: the navmesh holds 1024 obstacles, half of them kept for what play adds
    // (buildings, units' captured places); levels are a few kilobytes.
    static constexpr int kMaxObstacles = 512;
    static constexpr uintmax_t kMaxFileBytes = 1u << 20;
    static int ObstacleCount(const LevelData& level);
    // The crowd moves 1024 agents; a level's own units (enemies, spots' starting units) take at most
    // a quarter, the rest is kept for what the spots produce and for the fights to stay fast.
    static constexpr int kMaxUnits = 256;
    static int UnitCount(const LevelData& level);

    // knownResources: the resource names rewards may use; knownPlayers: the player ids a hex ground's
    // owners may name besides 0 (no one). Either empty accepts any.
    static std::optional<LevelData> Load(const std::filesystem::path& file, ContentReport& report,
                                         const std::set<std::string>& knownResources = {},
                                         const std::set<int>& knownPlayers = {});
    static std::filesystem::path PathFor(const std::string& sceneName);
    // A scene name names a file in the levels folder and nothing else: letters, digits, '_' and '-'.
    static bool IsSceneName(const std::string& sceneName);
};

}  // namespace fl
