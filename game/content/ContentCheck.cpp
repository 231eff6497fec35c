/*
 * Loads a whole content folder through the game's own loaders, which write their problems into one
 * report, and counts the files on the way.
 */
#include "game/content/ContentCheck.h"

#include <set>
#include <string>

#include "game/content/LevelFile.h"
#include "game/content/Templates.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/flow/GameSettings.h"
#include "game/core/flow/LevelsList.h"
#include "game/core/flow/PlayersInfo.h"
#include "game/environments/ResourcesManager.h"

namespace fl {

// The order matters at the end: player ids and resource names are gathered first, because each
// level is checked against them.
int ContentCheck::Run(const std::filesystem::path& content, ContentReport& report) {
    int files = 0;
    LevelsList levels = LevelsList::Load(content / "levels.json", report);
    ++files;
    const PlayersInfo playersList = PlayersInfo::Load(content / "players.json", report);
    std::set<int> players;
    for (const PlayerInfo& p : playersList.PlayersInfoList())
        players.insert(p.Id);
    ++files;
    GameSettings::Load(content / "game_settings.json", report);
    ++files;
    std::set<std::string> resources;
    for (const ResourceKind& kind : ResourcesManager::ReadKinds(content / "resources.json", report))
        resources.insert(kind.Name);
    ++files;
    Templates::Read(content / "templates.json", report);
    ++files;
    BalanceManager::CheckTables(content / "balance", report);
    // The balance folder counts as a fixed eight files, so this number must follow the set of
    // tables. Three different scenes give 5 + 8 + 3 = 16.
    files += 8;

    std::set<std::string> scenes;
    for (const LevelInfo& info : levels.Levels()) {
        if (!scenes.insert(info.SceneName).second) continue;  // listed twice is allowed: one check is enough
        LevelFile::Load(content / "levels" / (info.SceneName + ".json"), report, resources, players);
        ++files;
    }
    return files;
}

}  // namespace fl
