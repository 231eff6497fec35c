#pragma once
#include <string>
#include <vector>

namespace fl {

// `frontline save dump [FILE]` prints a save file as JSON (the player's own by default);
// `frontline save new` writes a fresh save into the data folder. Both take --data-dir D.
class SaveCommand {
  public:
    // The words after "save"; returns the exit code.
    static int Run(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace fl
