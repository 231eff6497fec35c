#pragma once
#include <string>
#include <vector>

namespace fl {

// `frontline check-content`: reads every content file the game ships and reports each problem with its
// file and place. Exit code 0 when everything is sound, 1 otherwise.
class CheckContentCommand {
  public:
    static int Run(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace fl
