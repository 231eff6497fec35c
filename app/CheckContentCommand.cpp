/*
 * Runs the content check over one folder and turns its report into output and an exit code.
 * Problems go to stderr and the one-line summary to stdout, so a script can separate them. The
 * exit code is 0 for a clean report, 1 for problems and 2 for wrong arguments.
 */
#include "app/CheckContentCommand.h"

#include <cstdio>

#include "engine/platform/DataFolder.h"
#include "game/base/ContentReport.h"
#include "game/content/ContentCheck.h"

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
        // A lone "-" is one character long, so it passes as a folder name rather than an option.
        if (args[i].size() > 1 && args[i][0] == '-') {
            std::fprintf(stderr, "frontline: 'check-content' does not take %s\n%s", args[i].c_str(),
                         Usage().c_str());
            return 2;
        }
        folders.push_back(args[i]);
    }
    // Folders are counted after the loop, so --help still wins when several are named.
    if (folders.size() > 1) {
        std::fprintf(stderr, "frontline: check-content checks one folder at a time\n%s", Usage().c_str());
        return 2;
    }
    std::filesystem::path content =
        folders.empty() ? DataFolder::ContentPath() : std::filesystem::path(folders[0]);
    ContentReport report;
    const int files = ContentCheck::Run(content, report);

    for (const auto& p : report.Problems())
        std::fprintf(stderr, "%s\n", p.c_str());
    std::printf("check-content: %d files in %s, %zu problem%s\n", files, content.string().c_str(),
                report.Problems().size(), report.Problems().size() == 1 ? "" : "s");
    return report.Ok() ? 0 : 1;
}

}  // namespace fl
