#include "app/CheckContentCommand.h"

#include <cstdio>
#include <set>

#include "engine/platform/DataFolder.h"
#include "game/content/ContentReport.h"
#include "game/content/LevelFile.h"
#include "game/content/Templates.h"
#include "game/core/BalanceManager.h"
#include "game/core/GameSettings.h"
#include "game/core/LevelsList.h"
#include "game/core/PlayersInfo.h"
#include "game/environments/ResourcesManager.h"

namespace fl {

std::string CheckContentCommand::Usage() {
    return "Usage: frontline check-content [DIR]   check the content folder DIR (default: the game's own)\n";
}

int CheckContentCommand::Run(const std::vector<std::string>& args) {
    std::vector<std::string> folders;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::printf("%s", Usage().c_str());
            return 0;
        }
        if (args[i] == "--data-dir") {
            ++i;  // the save's folder: nothing here reads it
            continue;
        }
        if (args[i].size() > 1 && args[i][0] == '-') {
            std::fprintf(stderr, "frontline: 'check-content' does not take %s\n%s", args[i].c_str(),
                         Usage().c_str());
            return 2;
        }
        folders.push_back(args[i]);
    }
    if (folders.size() > 1) {
        std::fprintf(stderr, "frontline: check-content checks one folder at a time\n%s", Usage().c_str());
        return 2;
    }
    std::filesystem::path content =
        folders.empty() ? DataFolder::ContentPath() : std::filesystem::path(folders[0]);
    ContentReport report;
    int files = 0;

    LevelsList levels = LevelsList::Load(content / "levels.json", report);
    ++files;
    PlayersInfo::Load(content / "players.json", report);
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
    files += 8;

    std::set<std::string> scenes;
    for (const LevelInfo& info : levels.Levels()) {
        if (!scenes.insert(info.SceneName).second) continue;  // listed twice is allowed: one check is enough
        LevelFile::Load(content / "levels" / (info.SceneName + ".json"), report, resources);
        ++files;
    }

    for (const auto& p : report.Problems())
        std::fprintf(stderr, "%s\n", p.c_str());
    std::printf("check-content: %d files in %s, %zu problem%s\n", files, content.string().c_str(),
                report.Problems().size(), report.Problems().size() == 1 ? "" : "s");
    return report.Ok() ? 0 : 1;
}

}  // namespace fl
