#pragma once
#include <filesystem>
#include <string>

#include "game/base/ContentReport.h"
#include "game/core/flow/PlayerInfo.h"

namespace fl {

// Reads every file of a content folder the way the game does (lists, settings, templates, balance
// tables and each listed level) and reports each problem; the count of files read is returned.
class ContentCheck {
  public:
    static int Run(const std::filesystem::path& content, ContentReport& report);
    // A player's unit templates each name a template of the field's kind (a warrior template makes
    // warriors); `pointer` is the player's place in the list.
    static void CheckTemplates(const PlayerInfo& player, const std::string& pointer, const std::string& file,
                               ContentReport& report);
};

}  // namespace fl
