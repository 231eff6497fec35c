#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "game/core/contracts/ResourceCost.h"

namespace fl {

// The level being played, kept after the version-10 layout in a block of its own so that every
// version-10 reader still skips it: what the player had when the level began (so that a restart starts
// over from there) and which enemy objects of the current stage are beaten (so that a resumed level
// resumes what was taken). The block is "FLR1", the payload's length, the payload and a checksum of the
// whole image up to the checksum; it follows any other block of that frame, which is passed over by its
// frame alone.
class LevelRunSection {
  public:
    // An enemy group, tower or box by its place among its stage's enemy objects.
    struct BeatenEnemy {
        int StageNumber = 0;
        int EnemyIndex = 0;
        bool operator==(const BeatenEnemy&) const = default;
    };
    struct Run {
        int LevelNumber = 0;                       // 0: no level has begun since the record was kept
        std::vector<ResourceCost> StartResources;  // each resource id with its stock
        int StartWarriorLevel = 1;
        int StartArmoredKnightLevel = 1;
        int StartArcherLevel = 1;
        std::vector<BeatenEnemy> Beaten;
        bool Empty() const { return LevelNumber == 0; }
        bool operator==(const Run&) const = default;
    };

    static constexpr uint8_t kMagic[4] = {'F', 'L', 'R', '1'};

    // Appends the block to `image` (the whole file image so far); nothing when the run is empty.
    static void Append(std::vector<uint8_t>& image, const Run& run);
    // Looks for the block among the blocks that start at `from` in `image`; none when there is none, or
    // when one before it or itself is cut short or does not match its checksum.
    static std::optional<Run> Find(std::span<const uint8_t> image, size_t from);
};

}  // namespace fl
