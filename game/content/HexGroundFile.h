#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/content/LevelData.h"

namespace fl {

// Writes a hex ground's owners back into its level file, as a designer would have written them: the
// most common owner as `owner`, whole rows of another owner as `rows`, the rest as `tiles`. Only the
// file's "hexGround" entry changes; every other byte stays as it was.
class HexGroundFile {
  public:
    struct RowRun {
        int from = 0, to = 0, owner = 0;
    };
    struct OneTile {
        int column = 0, row = 0, owner = 0;
    };
    struct Owners {
        int owner = 0;
        std::vector<RowRun> rows;
        std::vector<OneTile> tiles;
    };
    // The shortest of those descriptions of the ground's owners.
    static Owners Describe(const HexGroundData& ground);

    // Replaces the owners of the file's "hexGround" with those of `ground`, keeping its other fields
    // (size, radius, centre); the file is replaced whole or not at all. False, with why, when the file
    // cannot be read, has no hex ground, or cannot be written.
    static bool WriteOwners(const std::filesystem::path& file, const HexGroundData& ground,
                            std::string& error);
};

}  // namespace fl
