#pragma once
#include <vector>

#include "game/content/LevelObjectKind.h"

namespace fl {

// The one table of level object kinds. A new kind is its reader and builder beside the kind, in its
// subsystem's folder, and one line here. Kinds are read and built in the table's order: a kind may
// rely on what the kinds before it read (spots before the buildings that name them) or built.
class LevelObjectKinds {
  public:
    static const std::vector<LevelObjectKind>& Level();
    static const std::vector<StageObjectKind>& InStage();
    // The level file's (or a stage's) fields: the keys of the table.
    static std::vector<const char*> LevelKeys();
    static std::vector<const char*> StageKeys();
};

}  // namespace fl
