#pragma once
#include <string>

#include "support/TempFolder.h"

namespace fl {

// What a run of the frontline program printed and how it ended.
struct Outcome {
    int status = -1;  // the exit status; -1 when it did not exit by itself
    std::string out, err;
};

// Runs the program in `folder` with `arguments` (already quoted where needed), after `environment`
// ("NAME='value' …", empty for none), as a user types it into a shell.
Outcome Frontline(const test::TempFolder& folder, const std::string& arguments,
                  const std::string& environment = {});

}  // namespace fl
