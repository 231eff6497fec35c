#pragma once
#include <filesystem>

#include "game/base/ContentReport.h"

namespace fl {

class HexGroundEditor;

// The hex editing mode of the frontline program (--edit-hex LEVEL): the level's ground and hex tiles
// seen from straight above, a row of owner buttons ("No one" and each player of the list), and a status
// line. A tap or a slide paints tiles; each lift writes the level file back.
class HexEditSceneBuilder {
  public:
    // Null, with the problems in `report`, when the level cannot be read or has no hex ground.
    static HexGroundEditor* Build(const std::filesystem::path& levelFile, ContentReport& report);
};

}  // namespace fl
