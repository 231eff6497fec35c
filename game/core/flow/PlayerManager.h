#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/base/Singleton.h"
#include "game/core/flow/PlayersInfo.h"

namespace fl {

// Holds the players list and answers lookups by player id.
class PlayerManager : public Singleton<PlayerManager> {
  public:
    void SetPlayersInfo(PlayersInfo players) { _playersInfo = std::move(players); }
    const PlayersInfo& Players() const { return _playersInfo; }

    // The first player with that id, or null.
    const PlayerInfo* GetInfoById(int playerId) const;
    // (Name, Id) pairs, as offered to level designers' drop-downs and to check-content.
    std::vector<std::pair<std::string, int>> GetValues() const;

  private:
    PlayersInfo _playersInfo;
};

}  // namespace fl
