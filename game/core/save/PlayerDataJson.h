#pragma once
#include <nlohmann/json.hpp>

#include "game/core/save/PlayerData.h"

namespace fl {

// A readable picture of a save, fields in file order, for `frontline save dump` and for people looking into a
// bug report.
class PlayerDataJson {
  public:
    // `fileVersion` is the number at the start of the file the record came from.
    static nlohmann::ordered_json ToJson(const PlayerData& data, int fileVersion = PlayerData::_version);
    // Pretty-printed; bytes of a building name that are not UTF-8 show as U+FFFD.
    static std::string ToText(const PlayerData& data, int fileVersion = PlayerData::_version);
};

}  // namespace fl
