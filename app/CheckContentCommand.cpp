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

int CheckContentCommand::Run(const std::vector<std::string>& args) {
    std::filesystem::path content = args.empty() ? DataFolder::ContentPath() : std::filesystem::path(args[0]);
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
