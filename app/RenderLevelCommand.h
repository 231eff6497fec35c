#pragma once
#include <string>
#include <vector>

namespace fl {

// `frontline render-level LEVEL --out FILE.png`: a top-down picture of a level's layout, drawn without a
// window. LEVEL is a scene name of the levels list or a level file's path. A level with problems is
// reported as check-content reports it and no picture is written (exit 1); wrong arguments exit 2.
class RenderLevelCommand {
  public:
    static int Run(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace fl
