/*
 * Turns one level file into a PNG picture. Run parses the arguments, reads the resource kinds,
 * finds the level file, loads it against those kinds, then draws, encodes and writes the picture.
 * One ContentReport collects the problems of both the resources and the level, and any entry in it
 * stops the command before drawing.
 */
#include "app/RenderLevelCommand.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/platform/DataFolder.h"
#include "game/base/ContentReport.h"
#include "game/content/LevelFile.h"
#include "game/content/LevelPicture.h"
#include "game/core/flow/LevelsList.h"
#include "game/core/save/AtomicFile.h"
#include "game/environments/ResourcesManager.h"

namespace fl {

namespace {

// Prints the reason with the usage text and gives the exit code for wrong arguments, so callers
// can return it directly.
int Refuse(const std::string& why) {
    std::fprintf(stderr, "frontline: %s\n%s", why.c_str(), RenderLevelCommand::Usage().c_str());
    return 2;
}

}  // namespace

std::string RenderLevelCommand::Usage() {
    return "Usage: frontline render-level LEVEL --out FILE.png [--content DIR]\n"
           "  LEVEL   a scene name of the levels list (level01) or the path of a level file\n"
           "  --out   the picture to write (PNG)\n"
           "  --content  the content folder its resources and list come from (default: the game's own)\n";
}

int RenderLevelCommand::Run(const std::vector<std::string>& args) {
    std::string level, out, contentDir;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::printf("%s", Usage().c_str());
            return 0;
        }
        if (a == "--out" || a == "--content" || a == "--data-dir") {
            // The value is taken as it stands, even when it begins with a dash; only a missing one
            // is refused.
            if (i + 1 >= args.size()) return Refuse(a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--out") out = v;
            if (a == "--content") contentDir = v;
            continue;  // --data-dir: the save's folder, which a picture never reads
        }
        if (a.size() > 1 && a[0] == '-') return Refuse("'render-level' does not take " + a);
        // An empty level means none has been given yet, so a second plain word is refused here.
        if (!level.empty()) return Refuse("render-level draws one level at a time");
        level = a;
    }
    if (level.empty()) return Refuse("render-level needs a level");
    if (out.empty()) return Refuse("render-level needs --out FILE.png");

    const std::filesystem::path content =
        contentDir.empty() ? DataFolder::ContentPath() : std::filesystem::path(contentDir);
    ContentReport report;
    std::set<std::string> names;
    LevelPicture::Options options;
    // The kinds serve twice: their names are handed to the level loader, and their icon names to
    // the drawing.
    for (const ResourceKind& kind : ResourcesManager::ReadKinds(content / "resources.json", report)) {
        names.insert(kind.Name);
        options.resourceIcons[kind.Name] = kind.IconName;
    }
    std::filesystem::path file;
    // A scene name such as level01 becomes levels/level01.json in the content folder; anything
    // else is used as a path, and --content then affects only the resources.
    if (LevelFile::IsSceneName(level)) {
        file = content / "levels" / (level + ".json");
        options.title = level;
        ContentReport listReport;  // the list's own problems are check-content's business
        const LevelsList list = LevelsList::Load(content / "levels.json", listReport);
        // A scene that is not in the list, or has no level name there, keeps its scene name alone
        // as the title.
        for (const LevelInfo& info : list.Levels())
            if (info.SceneName == level && !info.LevelName.empty()) {
                options.title += " \xC2\xB7 " + info.LevelName;
                break;
            }
    } else {
        file = level;
        options.title = file.stem().string();
    }
    const std::optional<LevelData> data = LevelFile::Load(file, report, names);
    // Data may come back along with reported problems, so both are tested. A problem in
    // resources.json also ends the run here, even when the level itself loaded.
    if (!data || !report.Ok()) {
        for (const auto& p : report.Problems())
            std::fprintf(stderr, "%s\n", p.c_str());
        if (report.Ok()) std::fprintf(stderr, "%s: cannot be read as a level\n", file.string().c_str());
        // A load that failed without reporting anything still counts as one problem, matching the
        // line printed above.
        const size_t count = std::max<size_t>(report.Problems().size(), 1);
        std::printf("render-level: %s has %zu problem%s; no picture written\n", file.string().c_str(), count,
                    count == 1 ? "" : "s");
        return 1;
    }
    const PixelPainter picture = LevelPicture::Draw(*data, options);
    const std::vector<uint8_t> png = picture.EncodePng();
    std::string error;
    // The empty test comes first, so a failed encoding never touches the output file.
    if (png.empty() || !AtomicFile::Write(out, png, error)) {
        std::fprintf(stderr, "frontline: render-level: %s\n",
                     png.empty() ? "the picture could not be encoded" : error.c_str());
        return 1;
    }
    std::printf("render-level: %s (%d x %d) from %s\n", out.c_str(), picture.Picture().width,
                picture.Picture().height, file.string().c_str());
    return 0;
}

}  // namespace fl
