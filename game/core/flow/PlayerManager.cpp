/*
 * Answers player queries by scanning the held list in order. The pointer GetInfoById returns
 * points into that list, so replacing the list invalidates it.
 */
#include "game/core/flow/PlayerManager.h"

namespace fl {

const PlayerInfo* PlayerManager::GetInfoById(int playerId) const {
    for (const auto& p : _playersInfo.PlayersInfoList())
        if (p.Id == playerId) return &p;
    return nullptr;
}

std::vector<std::pair<std::string, int>> PlayerManager::GetValues() const {
    std::vector<std::pair<std::string, int>> values;
    for (const auto& p : _playersInfo.PlayersInfoList())
        values.emplace_back(p.Name, p.Id);
    return values;
}

}  // namespace fl
