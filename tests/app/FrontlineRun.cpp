/*
 * Builds one shell command that runs the program inside the test's folder, waits for it, and reads
 * back its exit status and both output streams from files there.
 */
#include "FrontlineRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

namespace fl {

Outcome Frontline(const test::TempFolder& folder, const std::string& arguments,
                  const std::string& environment) {
    const std::filesystem::path out = folder / "out.txt", err = folder / "err.txt";
    // The cd comes first so that relative file names in the arguments land in the folder.
    const std::string command = "cd '" + folder.Path().string() + "' && " + environment +
                                (environment.empty() ? "" : " ") + "'" + FRONTLINE_APP_PATH + "' " +
                                arguments + " > '" + out.string() + "' 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    Outcome run;
    // std::system returns a wait status, not an exit code, so it has to be unpacked.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = test::TempFolder::ReadText(out);
    run.err = test::TempFolder::ReadText(err);
    return run;
}

}  // namespace fl
