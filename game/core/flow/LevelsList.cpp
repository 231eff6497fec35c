/*
 * Builds the level list from JSON, one entry at a time, reporting problems as it goes. An entry
 * without a usable scene name is dropped, while lesser problems are reported and the entry is
 * kept. Kept entries stay in file order, so dropping one shifts the index of those after it.
 */
#include "game/core/flow/LevelsList.h"

#include "game/base/JsonReader.h"
#include "game/content/LevelFile.h"

namespace fl {

LevelsList LevelsList::Load(const std::filesystem::path& file, ContentReport& report) {
    std::vector<LevelInfo> list;
    auto json = JsonReader::Parse(file, report);
    if (!json) return LevelsList();
    JsonReader root(*json, file.string(), "", report);
    root.ForEach(
        "levels",
        [&](const JsonReader& entry) {
            if (!entry.IsObject()) {
                entry.Problem("", "expected a level object");
                return;
            }
            LevelInfo info;
            info.LevelName = entry.String("levelName", "");
            // The default id is the position among the entries kept so far: after two kept levels
            // it is 3, even if a skipped entry stood between them.
            info.LevelId =
                entry.IntInRange("levelId", static_cast<int>(list.size()) + 1, 1, 1000000, "a level id");
            info.SceneName = entry.String("sceneName", "", true);
            if (!info.SceneName.empty() && !LevelFile::IsSceneName(info.SceneName)) {
                // A name like "../x" would open a file outside the content folder.
                entry.Problem("sceneName",
                              "expected a file name of letters, digits, '_' and '-' in the levels "
                              "folder, found \"" +
                                  info.SceneName + "\"; entry skipped");
                return;
            }
            // A repeated id is only reported; the entry still joins the list.
            for (const LevelInfo& other : list)
                if (other.LevelId == info.LevelId && entry.Has("levelId"))
                    entry.Problem("levelId", "level id " + std::to_string(info.LevelId) + " is used twice");
            info.CameraXBoundaries = entry.Vec2("cameraXBoundaries", info.CameraXBoundaries);
            info.CameraZBoundaries = entry.Vec2("cameraZBoundaries", info.CameraZBoundaries);
            info.ExcludeFromRandomRoute = entry.Bool("excludeFromRandomRoute", false);
            for (auto* bounds : {&info.CameraXBoundaries, &info.CameraZBoundaries}) {
                // A reversed pair is repaired instead of rejected: [5, -5] becomes [-5, 5].
                if (bounds->x > bounds->y) {
                    entry.Problem(
                        bounds == &info.CameraXBoundaries ? "cameraXBoundaries" : "cameraZBoundaries",
                        "expected [min, max] with min <= max; the two were swapped");
                    std::swap(bounds->x, bounds->y);
                }
            }
            // This check comes last so that the other fields of an entry without a scene name are
            // still read and their problems reported.
            if (info.SceneName.empty()) return;  // nothing to load: already reported
            list.push_back(std::move(info));
        },
        true);
    // An unparsable file has returned earlier, so this report concerns a file that was parsed but
    // gave no usable entry.
    if (list.empty()) report.Add(file.string(), "/levels", "the list holds no playable level");
    return LevelsList(std::move(list));
}

}  // namespace fl
