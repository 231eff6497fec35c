#pragma once
#include <string>
#include <vector>

namespace fl {

// `frontline balance [LEVEL...] [--seeds N] [--out DIR] [--jobs J] [--check]`: plays each level (all
// of the list when none is named; a level is its scene name or its number in the list) headless with
// the autoplayer, once per seed 1..N, several runs at once in separate processes of this program (the
// game's managers are one per process), then writes balance.csv, balance.json and a chart per level
// into DIR (docs/balance.md). A progress line follows the runs. With --check the exit status is 1 when a
// run did not win its level or took more than twice the level's designed time.
class BalanceCommand {
  public:
    static int Run(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace fl
