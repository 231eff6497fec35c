/*
 * Walks a content folder from its lists down to its levels, letting each loader add its problems
 * to one shared report while the files are counted. The lists are read first because the player
 * ids and resource names gathered from them are what the level files are checked against. No step
 * here returns early on a problem, so one run covers the whole folder.
 */
#include "game/content/ContentCheck.h"

#include <set>
#include <string>

#include "game/content/LevelFile.h"
#include "game/content/Templates.h"
#include "game/content/UnitTemplates.h"
#include "game/core/balance/BalanceManager.h"
#include "game/core/flow/GameSettings.h"
#include "game/core/flow/LevelsList.h"
#include "game/core/flow/PlayersInfo.h"
#include "game/environments/ResourcesManager.h"

namespace fl {

void ContentCheck::CheckTemplates(const PlayerInfo& player, const std::string& pointer,
                                  const std::string& file, ContentReport& report) {
    // Units are made from these: each must name a template of its own kind.
    const std::pair<const char*, const std::string*> fields[] = {
        {"workerUnitTemplate", &player.WorkerUnitTemplate},
        {"warriorTemplate", &player.WarriorTemplate},
        {"armoredKnightTemplate", &player.ArmoredKnightTemplate},
        {"archerTemplate", &player.ArcherTemplate}};
    // Runs parallel to `fields`: entry i is the kind that field i must make. A new field needs its
    // kind at the same index and a higher loop bound.
    const UnitType kinds[] = {UnitType::Worker, UnitType::Warrior, UnitType::ArmoredKnight, UnitType::Archer};
    for (size_t i = 0; i < 4; ++i) {
        const std::string& name = *fields[i].second;
        if (name.empty()) continue;  // a missing field is reported where the list is read
        // Empty when no unit template has this name. An empty result equals no kind, so unknown
        // names reach the report along with wrong kinds.
        const auto kind = UnitTemplates::TemplateKind(name);
        if (kind == kinds[i]) continue;
        report.Add(file, pointer + "/" + fields[i].first,
                   "\"" + name + "\" " +
                       (kind ? "makes a unit of kind " + std::string(UnitTypeName(*kind))
                             : std::string("names no unit template")) +
                       "; expected a template of kind " + std::string(UnitTypeName(kinds[i])));
    }
}

int ContentCheck::Run(const std::filesystem::path& content, ContentReport& report) {
    int files = 0;
    LevelsList levels = LevelsList::Load(content / "levels.json", report);
    ++files;
    const PlayersInfo playersList = PlayersInfo::Load(content / "players.json", report);
    std::set<int> players;
    const auto& list = playersList.PlayersInfoList();
    for (size_t i = 0; i < list.size(); ++i) {
        players.insert(list[i].Id);
        // The pointer uses the place in the list, not the Id: a wrong archer template on the third
        // player is reported at /players/2/archerTemplate.
        CheckTemplates(list[i], "/players/" + std::to_string(i), (content / "players.json").string(), report);
    }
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
    // A fixed count for the balance folder, which is checked in one call; it does not follow the
    // tables by itself.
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
