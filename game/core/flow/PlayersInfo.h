/*
 * Wraps the players in file order behind read-only access. A default-constructed object is an
 * empty list, which is also what Load gives for a file that cannot be parsed.
 */
#pragma once
#include <filesystem>
#include <vector>

#include "game/base/ContentReport.h"
#include "game/core/flow/PlayerInfo.h"

namespace fl {

// The players list (content/players.json).
class PlayersInfo {
  public:
    PlayersInfo() = default;
    explicit PlayersInfo(std::vector<PlayerInfo> players) : _playersInfo(std::move(players)) {}

    static PlayersInfo Load(const std::filesystem::path& file, ContentReport& report);
    const std::vector<PlayerInfo>& PlayersInfoList() const { return _playersInfo; }

  private:
    std::vector<PlayerInfo> _playersInfo;
};

}  // namespace fl
