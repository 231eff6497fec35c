/*
 * Loads one level file into LevelData and refuses files too large for the game to hold. Load
 * parses the text, makes a rough count of the top-level lists, lets the readers of
 * LevelObjectKinds::Level() fill the level in table order, and then counts obstacles and units
 * exactly. Wrong fields are reported and reading goes on, while a broken limit, unparsable text or
 * a root that is not an object ends in nullopt. IsSceneName and PathFor turn a scene's name into
 * the path that Load takes.
 */
#include "game/content/LevelFile.h"

#include <algorithm>
#include <limits>

#include "engine/platform/DataFolder.h"
#include "game/base/JsonReader.h"
#include "game/content/LevelObjectKinds.h"

namespace fl {

// Accepts 1 to 100 characters. With no dot or slash in the set, "../other" fails, and so does a
// name that already carries ".json". The ranges are spelled out so that the answer does not hang
// on the locale.
bool LevelFile::IsSceneName(const std::string& sceneName) {
    if (sceneName.empty() || sceneName.size() > 100) return false;
    return std::all_of(sceneName.begin(), sceneName.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// The name is joined as it stands, so a caller with a name from outside checks it with IsSceneName
// first.
std::filesystem::path LevelFile::PathFor(const std::string& sceneName) {
    return DataFolder::ContentPath() / "levels" / (sceneName + ".json");
}

int LevelFile::ObstacleCount(const LevelData& level) {
    // Everything the navmesh cuts out that the file places: trees and rocks, spots, boxes, towers (each
    // with the captured place that replaces it), captured places, the castle.
    size_t count = level.decor.size() + level.frontLine.spots.size() + level.playerTowers.size() +
                   level.capturedPlaces.size() + (level.hasCastle ? 1 : 0);
    // A stage with 3 boxes and 2 towers adds 3 + 2 * 2 = 7.
    for (const StageData& stage : level.stages)
        count += stage.boxes.size() + 2 * stage.towers.size();
    return static_cast<int>(std::min<size_t>(count, std::numeric_limits<int>::max()));
}

// Sums in 64 bits and caps the result before narrowing, so huge counts cannot wrap round to a
// small number and slip under kMaxUnits. A negative count adds nothing, so it cannot offset other
// units.
int LevelFile::UnitCount(const LevelData& level) {
    int64_t count = 0;
    auto add = [&count](const std::vector<UnitCountData>& units) {
        for (const UnitCountData& u : units)
            count += std::max(0, u.count);
    };
    for (const SpotData& spot : level.frontLine.spots)
        add(spot.startUnits);
    for (const StageData& stage : level.stages)
        for (const EnemyGroupData& group : stage.enemyGroups) {
            // A group may give its units by count, place fighters singly, or both; the two are
            // added.
            add(group.units);
            count += static_cast<int64_t>(group.fighters.size());
        }
    return static_cast<int>(std::min<int64_t>(count, std::numeric_limits<int>::max()));
}

std::optional<LevelData> LevelFile::Load(const std::filesystem::path& file, ContentReport& report,
                                         const std::set<std::string>& known, const std::set<int>& players) {
    // A file past the format's limits is refused with one line, not read into a level the game
    // cannot hold.
    auto json = JsonReader::Parse(file, report, kMaxFileBytes);
    if (!json) return std::nullopt;
    // A cheap count before the readers do any work. It sees just these top-level lists, not the
    // boxes and towers inside stages, so the exact check after reading is still needed. A root
    // that is not an object falls through to the report below.
    if (json->is_object()) {
        size_t entries = 0;
        for (const char* list : {"decor", "playerTowers", "capturedPlaces", "resourcePacks", "stages"})
            if (auto it = json->find(list); it != json->end() && it->is_array()) entries += it->size();
        if (entries > static_cast<size_t>(kMaxObstacles)) {
            report.Add(file.string(), "",
                       "holds " + std::to_string(entries) + " entries in its lists, more than the " +
                           std::to_string(kMaxObstacles) +
                           " obstacles a level may have; the level is refused");
            return std::nullopt;
        }
    }
    JsonReader root(*json, file.string(), "", report);
    if (!root.IsObject()) {
        root.Problem("", "expected a level object");
        return std::nullopt;
    }
    std::vector<const char*> keys = LevelObjectKinds::LevelKeys();
    keys.push_back("designedTime");  // a setting of the whole level, not an object in it
    root.AllowOnly(keys);
    LevelData level;
    level.sceneName = file.stem().string();
    level.designedTime = root.FloatInRange("designedTime", level.designedTime, 10.0f, 36000.0f, "seconds");
    // The context refers to this same level, so a reader sees what the kinds before it have
    // stored.
    LevelReadContext context{level, known, players};
    for (const LevelObjectKind& kind : LevelObjectKinds::Level())
        kind.read(root, context);
    // Counted once the table is done, since stages, spots and decor come from different readers.
    // Exactly kMaxObstacles still passes.
    if (const int obstacles = ObstacleCount(level); obstacles > kMaxObstacles) {
        report.Add(file.string(), "",
                   "places " + std::to_string(obstacles) + " obstacles, more than the " +
                       std::to_string(kMaxObstacles) + " a level may have; the level is refused");
        return std::nullopt;
    }
    if (const int units = UnitCount(level); units > kMaxUnits) {
        report.Add(file.string(), "",
                   "places " + std::to_string(units) + " units, more than the " + std::to_string(kMaxUnits) +
                       " a level may have; the level is refused");
        return std::nullopt;
    }
    return level;
}

}  // namespace fl
