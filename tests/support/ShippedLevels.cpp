/*
 * Looks a scene up in the levels.json under FRONTLINE_CONTENT_DIR. The answer is also -1 when that
 * variable is unset, so callers must check before indexing; of two equal names the first wins.
 */
#include "support/ShippedLevels.h"

#include <cstdlib>
#include <filesystem>

#include "game/base/ContentReport.h"
#include "game/core/flow/LevelsList.h"

namespace fl::test {

int ShippedLevels::IndexOf(const std::string& sceneName) {
    const char* content = std::getenv("FRONTLINE_CONTENT_DIR");
    if (!content) return -1;
    ContentReport report;
    const LevelsList list = LevelsList::Load(std::filesystem::path(content) / "levels.json", report);
    const auto& levels = list.Levels();
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].SceneName == sceneName) return static_cast<int>(i);
    return -1;
}

}  // namespace fl::test
