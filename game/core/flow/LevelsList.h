#pragma once
#include <filesystem>
#include <vector>

#include "game/base/ContentReport.h"
#include "game/core/flow/LevelInfo.h"

namespace fl {

// The ordered list of levels; a level's position in it is its level index.
class LevelsList {
  public:
    LevelsList() = default;
    explicit LevelsList(std::vector<LevelInfo> list) : _list(std::move(list)) {}

    // Reads content/levels.json; bad entries are reported and skipped.
    static LevelsList Load(const std::filesystem::path& file, ContentReport& report);

    const std::vector<LevelInfo>& Levels() const { return _list; }

  private:
    std::vector<LevelInfo> _list;
};

}  // namespace fl
