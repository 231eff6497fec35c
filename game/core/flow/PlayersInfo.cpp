/*
 * Builds the players list from JSON and reports what is wrong with it. Entries that are objects or
 * not are all handed to the same reading steps, and none is dropped here, so callers may meet
 * players with empty template names or id 0.
 */
#include "game/core/flow/PlayersInfo.h"

#include "game/base/JsonReader.h"

namespace fl {

PlayersInfo PlayersInfo::Load(const std::filesystem::path& file, ContentReport& report) {
    std::vector<PlayerInfo> players;
    auto json = JsonReader::Parse(file, report);
    if (!json) return PlayersInfo();
    JsonReader root(*json, file.string(), "", report);
    root.ForEach(
        "players",
        [&](const JsonReader& entry) {
            PlayerInfo p;
            p.Name = entry.String("name", "");
            p.Id = entry.IntInRange("id", 0, 1, 1000000, "a player id", true);
            // Id 0 is the default passed above and lies outside the accepted 1 to 1000000, so
            // entries left with it are not reported as duplicates of each other.
            for (const PlayerInfo& other : players)
                if (other.Id == p.Id && p.Id != 0)
                    entry.Problem("id", "player id " + std::to_string(p.Id) + " is used twice");
            p.BorderMaterial = entry.Colour("borderColour", p.BorderMaterial);
            p.WorkerUnitTemplate = entry.String("workerUnitTemplate", "", true);
            p.WarriorTemplate = entry.String("warriorTemplate", "", true);
            p.ArmoredKnightTemplate = entry.String("armoredKnightTemplate", "", true);
            p.ArcherTemplate = entry.String("archerTemplate", "", true);
            players.push_back(std::move(p));
        },
        true);
    bool hasHuman = false;
    for (auto& p : players)
        hasHuman = hasHuman || p.Id == 1;
    // The list is returned even without a human player; the report is the only sign of it.
    if (!hasHuman) report.Add(file.string(), "/players", "no player with id 1 (the human player)");
    return PlayersInfo(std::move(players));
}

}  // namespace fl
